// The village part of the demo played headless: a new game saved from the
// menu, read back by the test's own save reader.
#include <gtest/gtest.h>

#include <string>

#include "demo/demo_keys.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"

namespace zolmar {
namespace {

TEST(DemoVillage, ANewGameSavedFromTheMenuHoldsTheStartingParty) {
    const testing::DemoCopy demo("save");
    const testing::ProgramResult run = demo.Play("250 Enter\n" + testing::KeepTheName(380) + "520 Enter\n" + testing::SaveFromTheMenu(560), 760);
    ASSERT_EQ(run.status, 0) << run.output;
    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(1));   // the welcome was seen
    EXPECT_FALSE(save.Switch(2));  // the chest is still shut
    EXPECT_EQ(save.gold, 0);
    EXPECT_EQ(save.members, std::vector<int>{1});
    EXPECT_EQ(save.Actor(1).name, testing::DemoSavedActor::DatabaseName);
    EXPECT_EQ(save.Actor(1).level, 1);
    EXPECT_EQ(save.Actor(1).exp, 0);
    EXPECT_EQ(save.map, 1);
    EXPECT_EQ(save.x, 13);
    EXPECT_EQ(save.y, 10);
}

}  // namespace
}  // namespace zolmar
