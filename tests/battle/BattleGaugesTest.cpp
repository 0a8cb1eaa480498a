#include "battle/BattleGauges.h"

#include <gtest/gtest.h>

namespace zolmar {
namespace {

TEST(BattleGauges, IncrementFollowsTheShareOfTheField) {
    struct Case { int64_t sum; int32_t agility; int32_t expected; };
    for (const Case& c : {Case{150, 100, 2027}, Case{150, 50, 1020}, Case{100, 50, 1530},
                          // a field with no agility still moves, a full gauge in one frame
                          Case{0, 0, GaugeFull}}) {
        EXPECT_EQ(GaugeIncrement(c.sum, c.agility), c.expected) << c.sum << " " << c.agility;
    }
}

TEST(ReadyQueue, KeepsOrderAndOneEntryPerPosition) {
    TReadyQueue queue;
    queue.SetPartySize(3);
    EXPECT_TRUE(queue.Push(2));
    EXPECT_TRUE(queue.Push(0));
    EXPECT_FALSE(queue.Push(2));
    EXPECT_EQ(queue.Front(), 2);
    EXPECT_TRUE(queue.Remove(2));
    EXPECT_EQ(queue.Front(), 0);
    EXPECT_EQ(queue.Size(), 1);
    EXPECT_FALSE(queue.Remove(2));
}

TEST(ReadyQueue, BoundedByTheRealParty) {
    TReadyQueue queue;
    queue.SetPartySize(9);  // a crafted party larger than the four places
    EXPECT_EQ(queue.PartySize(), TReadyQueue::Capacity);
    for (int32_t p = 0; p < 9; ++p) queue.Push(p);
    EXPECT_EQ(queue.Size(), TReadyQueue::Capacity);
    EXPECT_EQ(queue.At(3), 3);

    queue.SetPartySize(2);  // members left: their entries go
    EXPECT_EQ(queue.Size(), 2);
    EXPECT_FALSE(queue.Push(2));
    EXPECT_FALSE(queue.Push(-1));
    EXPECT_EQ(queue.At(0), 0);
    EXPECT_EQ(queue.At(1), 1);
}

}  // namespace
}  // namespace zolmar
