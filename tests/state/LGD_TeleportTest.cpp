/*
 * Exercises the list of teleport destinations together with the escape point, which shares the
 * list under number 0. Destinations are added, looked up, removed and passed through a stream, and
 * the ids read back show which entries are left and in what order.
 */
#include "state/LGD_Teleport.h"

#include <gtest/gtest.h>

namespace zolmar {
namespace {

std::vector<int32_t> Ids(const TLcfgTeleport& list) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.Count(); ++i) ids.push_back(list.Items(i)->ID);
    return ids;
}

TEST(TeleportList, RemovingADestinationKeepsTheOthersNumbers) {
    TLcfgTeleport list;
    // The maps go in out of order and come back ascending. X is twice and Y three times the map
    // number, so after 5 is gone map 8 must still give X 16 and map 3 must give Y 9.
    for (int32_t map : {8, 3, 5}) list.AddDestination(map, map * 2, map * 3, map == 5, 40);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 3, 5, 8}));
    EXPECT_TRUE(list.DestinationById(5).FSetSwitch);
    list.RemoveDestination(5);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 3, 8}));
    EXPECT_EQ(list.DestinationById(8).FTeleportX, 16);
    EXPECT_EQ(list.DestinationById(3).FTeleportY, 9);
    // Neither call changes the list: 0 is the escape point, which stays, and 42 was not added.
    list.RemoveDestination(0);
    list.RemoveDestination(42);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{0, 3, 8}));
}

TEST(TeleportList, TheEscapePointAlwaysExists) {
    TLcfgTeleport list;
    EXPECT_EQ(Ids(list), std::vector<int32_t>{0});
    list.AddDestination(4, 1, 2, false, 0);
    list.EscapePoint().FTeleportMap = 9;
    TWriteStream out;
    list.SaveToStream(out);
    TLcfgTeleport loaded;
    TReadStream in(out.Bytes());
    loaded.LoadFromStream(in);
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(loaded.EscapePoint().FTeleportMap, 9);
    // A stored list without the escape point gets it back.
    const std::vector<uint8_t> onlyMap4 = {1, 4, 1, 1, 4, 0};
    TReadStream in2(onlyMap4);
    loaded.LoadFromStream(in2);
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(loaded.DestinationById(4).FTeleportMap, 4);
    loaded.SetDefaults();
    EXPECT_EQ(Ids(loaded), std::vector<int32_t>{0});
}

TEST(TeleportList, AMissingDestinationFailsTheInternalCheck) {
    TLcfgTeleport list;
    try {
        list.DestinationById(3);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Fallo al insertar");
    }
    // DestinationAt takes a position, not a map number, and a fresh list has just position 0.
    EXPECT_THROW(list.DestinationAt(1), std::logic_error);
    EXPECT_EQ(&list.DestinationAt(0), &list.EscapePoint());
}

}  // namespace
}  // namespace zolmar
