// The menu's screens against expected pictures, drawn in process with the
// test games' window skin: the main screen, a target choice, equipment with
// its preview, the status screen, the order screen and the end question.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/KestinPng.h"
#include "menu_fixture.h"
#include "support/golden_image.h"
#include "support/test_skin.h"

namespace zolmar::test {
namespace {

namespace fs = std::filesystem;

// Brings the menu to a given screen with key presses, draws it on the board and compares the board
// with a stored picture. SetUp puts readable words, a window skin, gold and a weakened second
// member over the plain state of MenuTest, so that the pictures show real content. A test opens a
// command by its row and ends in Expect, which writes the actual PNG first because the comparison
// works on files.
class MenuGolden : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // This replaces the sheet that MenuTest::SetUp filled, so it has to come after it; the
        // same holds for the terms below.
        graphic_.SystemSheet.LoadFromBitmap(testing::MakeSkin());
        dir_ = fs::temp_directory_path() / ("zolmar-menu-golden-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        LcfVocabulary.SetTerm(0x6A, "Objets");
        LcfVocabulary.SetTerm(0x6B, "Magie");
        LcfVocabulary.SetTerm(0x6C, "Equiper");
        LcfVocabulary.SetTerm(0x6E, "Sauver");
        LcfVocabulary.SetTerm(0x70, "Fin");
        LcfVocabulary.SetTerm(0x80, "N");
        LcfVocabulary.SetTerm(0x81, "PV");
        LcfVocabulary.SetTerm(0x82, "PM");
        LcfVocabulary.SetTerm(0x84, "Attaque");
        LcfVocabulary.SetTerm(0x85, "Defense");
        LcfVocabulary.SetTerm(0x86, "Esprit");
        LcfVocabulary.SetTerm(0x87, "Vitesse");
        LcfVocabulary.SetTerm(95, "Or");
        LcfVocabulary.SetTerm(0x7E, "Normal");
        party_.AddGold(1234);
        // The hook holds this fixture's pointer, so TearDown clears it before the fixture is gone.
        TLcfGoldWindow::PartyGold = [this] { return party_.FGold; };
        system_.FSaveAllowed = 0;  // the save command in colour 3
        Actor(2).FRow = 1;
        Actor(2).FHp = 20;
    }
    void TearDown() override {
        TLcfGoldWindow::PartyGold = nullptr;
        // After a failure the folder stays, so the actual picture can be looked at.
        if (!HasFailure()) fs::remove_all(dir_);
        MenuTest::TearDown();
    }
    void Expect(const std::string& name) {
        // Draws the current state without another Update, so no input is handled between the last
        // key and the picture.
        Scene().Draw();
        const fs::path actual = dir_ / (name + ".png");
        WritePngImage(testing::BoardPicture(*draw_->Board), actual.string());
        testing::ExpectMatchesGolden(actual, fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "golden" / "menu" /
                                                 (name + ".png"));
    }
    fs::path dir_;
};

TEST_F(MenuGolden, MainScreen) {
    Frame();
    Expect("main");
}

TEST_F(MenuGolden, MedicineTarget) {
    party_.AddItem(Potion, 3);
    OpenCommand(0);
    Decide();
    Expect("item_target");
}

TEST_F(MenuGolden, EquipmentPreview) {
    party_.AddItem(Sword, 2);
    party_.AddItem(GreatSword, 1);
    OpenCommand(2);
    // The first Decide takes the member and the second the weapon slot; Right then moves along the
    // items.
    Decide();
    Decide();
    Press(platform::vk::Right);
    // One more pass lets the preview follow the item now under the cursor.
    Frame();
    Expect("equipment_preview");
}

TEST_F(MenuGolden, SkillCostHeader) {
    TLcfSkillItem& heal = *LcfSkill.Find(Heal);
    heal.Name = "Soin";
    heal.SpCostIsPercent = 1;
    heal.SpCostPercent = 150;  // 30 of 20 SP: "%3d" at 104
    Actor(1).LearnSkill(Heal);
    Actor(1).FSp = 20;
    TLcfMenuStatusWindow2& target = Scene().FTargetWindow;
    target.Build(TTargetCursor::EachMember, 0);
    target.ShowSkill(Heal, 1);
    TKestinBoard& board = *draw_->Board;
    // The window is drawn alone here, not by the scene, so the board is first filled to cover what
    // it held before.
    board.FillRect({0, 0, 320, 240}, graphic_.BackgroundColor());
    target.Draw();
    const fs::path actual = dir_ / "skill_target.png";
    WritePngImage(testing::BoardPicture(board), actual.string());
    testing::ExpectMatchesGolden(actual,
                                 fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "scenes" / "golden" / "menu" / "skill_target.png");
}

TEST_F(MenuGolden, StatusScreen) {
    OpenCommand(4);
    Decide();
    Expect("status");
}

TEST_F(MenuGolden, OrderScreenAfterOnePick) {
    OpenCommand(6);
    Down();
    Decide();
    Expect("order");
}

TEST_F(MenuGolden, EndQuestion) {
    LcfVocabulary.SetTerm(0x97, "Quitter le jeu ?");
    LcfVocabulary.SetTerm(0x98, "Oui");
    LcfVocabulary.SetTerm(0x99, "Non");
    // Rows 0 to 7 are the eight commands, so row 8 is the end command.
    OpenCommand(8);
    Expect("end");
}

}  // namespace
}  // namespace zolmar::test
