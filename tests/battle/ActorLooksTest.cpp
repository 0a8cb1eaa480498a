// What an actor looks like in battle beyond its pose strip: the weapon strip
// under or over the body by the striking hand, projectiles in flight, and
// poses that are battle animations, which hold or loop and end a pose when
// they have played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "battle/BattlePoseSheets.h"
#include "battle/BattleShow.h"
#include "battle_fixture.h"
#include "graphics/KestinBoard.h"
#include "graphics/KestinPng.h"
#include "startup/Globals.h"
#include "state/LGD_Screen.h"
#include "support/test_skin.h"

namespace zolmar::test {
namespace {

// Pixels of 16 bits with five bits of red at the top, six of green and five of blue, as ScanLine
// returns them.
constexpr uint16_t Red = 0xF800, Blue = 0x001F, Green = 0x07E0;

// A sheet of one flat colour, painted with palette index 1. The caller owns it and hands it on to
// the sheet slot that it fills.
std::unique_ptr<TKestinSheet> Filled(int32_t w, int32_t h, uint8_t r, uint8_t g, uint8_t b) {
    auto sheet = std::make_unique<TKestinSheet>(w, h);
    sheet->SetColor(1, r, g, b);
    sheet->FillRect(sheet->BoundsRect(), 1);
    sheet->UpdateColors();
    return sheet;
}

// A red body at (240, 90) with a blue weapon, so the colour of one pixel tells which of them lies
// on top. Actor 2 is absent and the monster stands far off at (100, 100), so neither covers the
// pixels that are read.
class ActorLooksTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        TLcfgMonsterItem& monster = AddMonster(1);
        monster.FX = 100;
        monster.FY = 100;
        Actor(1).FX = Actor(1).FHomeX = 240;
        Actor(1).FY = Actor(1).FHomeY = 90;
        Actor(2).FPresent = 0;
        show.BeginBattle(stage_);
        TActorSheets& sheets = *show.Sheets(0);
        // The body strips hold three frames of 48 pixels and the weapon strips three of 64. Plain
        // and mirrored look alike here, so only the drawing order can change a colour.
        for (int32_t pose : {apFirstHand, apSecondHand}) {
            sheets.Poses[static_cast<size_t>(pose)] = Filled(144, 48, 255, 0, 0);
            sheets.Mirrored[static_cast<size_t>(pose)] = Filled(144, 48, 255, 0, 0);
        }
        sheets.Weapons[0].Plain = Filled(192, 64, 0, 0, 255);
        sheets.Weapons[0].Mirrored = Filled(192, 64, 0, 0, 255);
    }
    // Clearing first makes 0 mean that nothing was drawn there, and keeps the previous pose of a
    // loop from showing through. The row is chosen before the column.
    uint16_t DrawnAt(int32_t x, int32_t y) {
        board.Clear();
        show.DrawBattlers(board);
        return board.ScanLine(y)[x];
    }
    TBattleShow show;
    TKestinBoard board{320, 240};
};

TEST_F(ActorLooksTest, TheWeaponIsDrawnOverTheBodyByTheHandOnTheLeftOfTheScreen) {
    struct Case { uint8_t pose; int32_t mirrored; uint16_t centre; };
    // Red at the centre means the body covers the weapon, blue the reverse. The second hand is on
    // top in the plain view, and mirroring swaps the two hands.
    for (const Case c : {Case{apFirstHand, 0, Red}, Case{apSecondHand, 0, Blue}, Case{apFirstHand, 1, Blue},
                         Case{apSecondHand, 1, Red}}) {
        Actor(1).FPose = c.pose;
        Actor(1).FMirrored = c.mirrored;
        EXPECT_EQ(DrawnAt(240, 90), c.centre) << int(c.pose) << c.mirrored;
        // The 64-pixel weapon reaches past the 48-pixel body either way.
        EXPECT_EQ(DrawnAt(240 + 28, 90), Blue);
        EXPECT_EQ(DrawnAt(240 + 33, 90), 0);
    }
    Actor(1).FPose = apStand;
    EXPECT_EQ(DrawnAt(240 + 28, 90), 0);  // no weapon outside the strikes
}

TEST_F(ActorLooksTest, BattlersTakeTheScreensTone) {
    TLcfgScreen screen;
    TLcfgScreen* const previous = LcfgScreen;
    // The global now points to a local object. It is put back before the checks, so that nothing
    // draws through it after the test has ended.
    LcfgScreen = &screen;
    // Red at 50 percent, the other channels unchanged and no duration, so that the one Update
    // below brings the tone into force.
    screen.Tone(50, 100, 100, 100, 0);
    screen.Update();
    TLcfgMonsterItem& monster = monsters_.Member(0);
    monster.FBattlerSheet = Filled(40, 40, 255, 0, 0);
    monster.FMirrored = 0;
    // In this pose the body lies over the weapon, so the pixel at the actor's centre is the red
    // one.
    Actor(1).FPose = apFirstHand;
    const uint16_t body = DrawnAt(240, 90), picture = DrawnAt(100, 100);
    LcfgScreen = previous;
    // Half the red: 5-bit red 15 or 16 instead of 31.
    for (const uint16_t pixel : {body, picture}) {
        // 31 x 0.5 is 15.5, and both ways of rounding are accepted. The lower eleven bits, green
        // and blue, have to stay 0.
        EXPECT_GE(pixel >> 11, 15) << pixel;
        EXPECT_LE(pixel >> 11, 16) << pixel;
        EXPECT_EQ(pixel & 0x07FF, 0) << pixel;
    }
}

TEST_F(ActorLooksTest, ProjectilesAreDrawnWhereTheyFly) {
    show.Sheets(0)->Projectiles[0].Plain = Filled(192, 64, 0, 255, 0);
    TActorPresentation& look = *show.Presentation(0);
    look.Striking = true;
    look.Ranged = true;
    look.FlightTime = 40;
    // The flight runs in a straight line over FlightTime. At timer 20 of 40 half the way is done:
    // x is 240 - 70 = 170 and y is 90 + 5 = 95.
    look.LaunchedFrom = {240, 90};
    look.Aims = {{100, 100}};
    Actor(1).FPose = apFirstHand;
    Actor(1).FPoseTimer = 20;
    // Halfway: (170, 95), the 64-pixel frame centred there.
    EXPECT_EQ(DrawnAt(170, 95), Green);
    // Half of a 64-pixel frame is 32, so 31 to the left is still projectile and 33 is not.
    EXPECT_EQ(DrawnAt(170 - 31, 95), Green);
    EXPECT_EQ(DrawnAt(170 - 33, 95), 0);
    Actor(1).FPoseTimer = 40;  // arrived: no longer drawn
    EXPECT_EQ(DrawnAt(170, 95), 0);
}

// A weapon picture of two rows in a game folder of the test's own: row 0
// all index 1, row 1 index 2 on its left frame and 3 on the others.
class WeaponSheetsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The process number keeps test processes that run side by side out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("zolmar-weapons-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_ / "BattleWeapon");
        savedGameFolder_ = GameFolder;
        GameFolder = root_.string() + "/";
        Bitmap picture;
        picture.reset(192, 128, 8);
        for (int i = 1; i <= 3; ++i) testing::SetColour(picture, i, 60 * i, 0, 0);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 192; ++x) picture.row(y)[x] = static_cast<uint8_t>(y < 64 ? 1 : x < 64 ? 2 : 3);
        WritePngImage(picture, (root_ / "BattleWeapon" / "blade.png").string());

        LcfAnimation2.SetCount(1);
        // Both strips use the same picture but different rows, so the palette index read later
        // tells which strip was loaded: 2 or 3 for weapon index 2, and 1 for index 5.
        for (int32_t index : {2, 5}) {
            TLcfCBAWeaponItem& strip = *LcfAnimation2.Find(1)->Weapons.Items(index);
            strip.SheetName = "blade";
            strip.SheetRow = index == 2 ? 1 : 0;
        }
        Item(1).ItemType = TLcfItemItem::Weapon;
        // The setting belongs to the battler animation of the same number, which is why actor 1
        // gets battler animation 1 below.
        Item(1).BattlerSettings.SetCount(1);
        Actor(1).SetBattlerAnimation(1);
        Actor(1).SetEquipmentRaw(0, 1);
    }
    void TearDown() override {
        // The global folder is restored before the files go, so it does not keep naming a deleted
        // folder for later tests.
        GameFolder = savedGameFolder_;
        std::filesystem::remove_all(root_);
        BattleTest::TearDown();
    }
    TLcfCBADataItem& Setting() { return *Item(1).BattlerSettings.Find(1); }
    std::filesystem::path root_;
    std::string savedGameFolder_;
    TActorSheets sheets;
};

TEST_F(WeaponSheetsTest, TheWeaponsRowAndItsMirrorAndTheProjectileOfARangedWeapon) {
    Setting().WeaponIndex = 2;
    LoadWeaponSheets(sheets, Actor(1));
    TKestinSheet* plain = sheets.WeaponStrip(0, false);
    TKestinSheet* mirrored = sheets.WeaponStrip(0, true);
    ASSERT_TRUE(plain && mirrored);
    EXPECT_EQ(plain->Width(), 192);
    EXPECT_EQ(plain->Height(), 64);
    EXPECT_EQ(plain->ScanLine(10)[10], 2);    // row 1, its first frame
    EXPECT_EQ(plain->ScanLine(10)[100], 3);
    // Mirroring maps column x to 191 - x: column 181 shows the original column 10 with index 2,
    // and column 10 shows column 181 with index 3.
    EXPECT_EQ(mirrored->ScanLine(10)[181], 2);  // the first frame is the mirror's last
    EXPECT_EQ(mirrored->ScanLine(10)[10], 3);
    EXPECT_EQ(sheets.ProjectileStrip(0, false), nullptr);  // not ranged
    EXPECT_EQ(sheets.WeaponStrip(1, false), nullptr);      // no second weapon

    // The projectile strip depends on this flag. The sheets are loaded again into the same object,
    // since changing the setting does not touch strips already loaded.
    Setting().Ranged = 1;
    Setting().ProjectileIndex = 5;
    LoadWeaponSheets(sheets, Actor(1));
    ASSERT_NE(sheets.ProjectileStrip(0, false), nullptr);
    EXPECT_EQ(sheets.ProjectileStrip(0, false)->ScanLine(10)[100], 1);
}

TEST_F(WeaponSheetsTest, NoStripForANegativeIndexAndTheLookupErrorPastTheSetsWeapons) {
    // A negative index means no picture and is no error, in contrast to an index past the end.
    Setting().WeaponIndex = -1;
    LoadWeaponSheets(sheets, Actor(1));
    EXPECT_EQ(sheets.WeaponStrip(0, false), nullptr);
    // Valid indices run from 0 to WeaponCount - 1, so this is the first one outside. It throws
    // while loading instead of leaving an empty strip.
    Setting().WeaponIndex = TLcfAnimation2Item::WeaponCount;
    EXPECT_THROW(LoadWeaponSheets(sheets, Actor(1)), std::runtime_error);
}

TEST_F(ActorLooksTest, ABattleBeginsWithTheArmoursConditionsAndASettledPose) {
    Item(2).ItemType = TLcfItemItem::Armour;
    Item(2).ConditionEffect = 1;  // grants
    Item(2).ConditionEffects.Resize(Poison);
    Item(2).ConditionEffects.Bytes[Poison - 1] = 1;
    Actor(1).SetEquipmentRaw(2, 2);
    Actor(1).FPose = apVictory;  // as the last battle left it
    // The pose of the last battle is discarded. The poisoned actor starts in the condition pose,
    // and actor 2 without a condition in the settling one.
    show.InitActor(Actor(1));
    EXPECT_TRUE(Actor(1).HasCondition(Poison));
    EXPECT_EQ(Actor(1).FPose, apCondition);
    Actor(2).FPose = apVictory;
    show.InitActor(Actor(2));
    EXPECT_EQ(Actor(2).FPose, apSettle);
}

// Two entries of the battler set are turned into animation poses that share one animation of five
// frames, so that holding, looping and ending can be compared on the same length.
class PoseAnimationTest : public ActorLooksTest {
protected:
    void SetUp() override {
        ActorLooksTest::SetUp();
        LcfAnimation.SetCount(1);
        LcfAnimation.Find(1)->Frames.SetCount(5);
        LcfAnimation2.SetCount(1);
        for (int32_t pose : {4, 11}) {
            TLcfBattleMyCharacterItem& entry = *LcfAnimation2.Find(1)->Poses.Items(pose);
            entry.IsAnimation = 1;
            entry.AnimationID = 1;
        }
        Actor(1).SetBattlerAnimation(1);
    }
};

TEST_F(PoseAnimationTest, AnAnimatedItemPoseEndsWhenItsAnimationHasPlayed) {
    show.SetPose(Actor(1), apItem);
    int32_t steps = 0;
    // The limit of 100 lets the test fail on the step count instead of running forever if the pose
    // never ends.
    while (Actor(1).FPose == apItem && steps < 100) {
        show.Step();
        ++steps;
    }
    // Five frames, ten steps; done from step 8 (twice the frames less two),
    // seen by the next step's rules: not the 30 frames of a sheet pose.
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(Actor(1).FPose, apStand);
}

TEST_F(PoseAnimationTest, KnockedOutHoldsItsLastFrameOthersLoop) {
    Actor(1).FPose = apKnockedOut;
    for (int32_t step = 0; step < 30; ++step) show.Step();
    // Five frames take two steps each, giving positions 0 to 9. After 30 steps the knocked-out
    // pose still stands on the last one.
    EXPECT_EQ(show.Presentation(0)->PoseAnimationFrame, 9);
    EXPECT_EQ(show.Presentation(0)->PoseAnimation, 1);
    TActorPresentation look;
    look.PoseAnimation = 1;
    // Any other pose wraps around after ten steps, so step 12 is position 2. The function is
    // called directly on a bare presentation, without a show.
    for (int32_t step = 0; step < 12; ++step) poses::StepPoseAnimation(look, apStand, 5);
    EXPECT_EQ(look.PoseAnimationFrame, 2);
}

}  // namespace
}  // namespace zolmar::test
