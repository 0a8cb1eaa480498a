// The end of the demo played headless: the crystal's light has set the party
// down in the lighthouse's lamp room, and the cut scene runs by itself, with
// the player only closing its messages: the crystal rises into the lamp in
// the rain, the lamp catches with a flash, the storm clears to dawn, the
// closing movie, the end card, the journey saved, and the title again. Each
// key moment is a golden frame (tests/demo/golden/ending/;
// ZOLMAR_REBASELINE=1 writes new ones).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../demo/maker/Ids.h"
#include "demo/demo_run.h"
#include "demo/demo_save.h"
#include "support/golden_image.h"

namespace zolmar {
namespace {

TEST(DemoEnding, TheLampIsLitAtDawnTheJourneyIsSavedAndTheTitleComesBack) {
    const testing::DemoCopy demo("ending");
    demo.StartPartyAt(demo::LighthouseMap, demo::LighthouseArrivalX, demo::LighthouseArrivalY);
    const std::vector<testing::DemoShot> shots = {
        {580, "crystal"}, {680, "flash"}, {800, "beam"}, {960, "dawn"}, {1300, "movie"},
        {1600, "end"},    {1720, "offer"}, {1800, "slots"}, {2100, "title"},
    };
    // New game; close the hero's words in the rain, and the ones at dawn
    // (the movie plays between); close the end card's words; take "Yes";
    // save in slot 1. The scene then returns to the title by itself.
    const testing::ProgramResult run =
        demo.Play("250 Enter\n480 Enter\n980 Enter\n1620 Enter\n1740 Enter\n1840 Enter\n", 2160, shots);
    ASSERT_EQ(run.status, 0) << run.output;

    const testing::DemoSave save = testing::ReadDemoSave(demo.Game() / "Save01.lsd");
    EXPECT_TRUE(save.Switch(demo::LampLit));
    EXPECT_TRUE(save.Switch(demo::JourneyDone));
    EXPECT_EQ(save.map, demo::LighthouseMap);
    EXPECT_EQ(save.x, demo::LighthouseArrivalX);
    EXPECT_EQ(save.y, demo::LighthouseArrivalY);
    EXPECT_EQ(save.members, std::vector<int>{1});

    const std::filesystem::path golden = std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "ending";
    for (const testing::DemoShot& shot : shots) {
        SCOPED_TRACE(shot.name);
        testing::ExpectMatchesGolden(demo.Shot(shot.name), golden / (shot.name + ".png"));
    }
}

TEST(DemoEnding, AJourneyNotSavedLeavesNoSaveAndStillReturnsToTheTitle) {
    const testing::DemoCopy demo("ending-unsaved");
    demo.StartPartyAt(demo::LighthouseMap, demo::LighthouseArrivalX, demo::LighthouseArrivalY);
    // As above, but down to "No" at the offer.
    const testing::ProgramResult run =
        demo.Play("250 Enter\n480 Enter\n980 Enter\n1620 Enter\n1730 Down\n1740 Enter\n", 2000, {{1990, "title"}});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(demo.Game() / "Save01.lsd"));
    testing::ExpectMatchesGolden(demo.Shot("title"),
                                 std::filesystem::path(ZOLMAR_SOURCE_DIR) / "tests" / "demo" / "golden" / "ending" / "title-unsaved.png");
}

}  // namespace
}  // namespace zolmar
