/*
 * Runs the debug scene as a chain of three windows: the left one picks a group of ten, the right
 * one an entry in it, and the value window edits a variable. Update hands input to whichever
 * window has it enabled, checked in that order. Both lists read one shared listing_, which
 * UpdateListing rebuilds from the global mode and groups, so it has to run after those change and
 * before a window is refreshed.
 */
#include "scenes/LS_Debug.h"

#include <algorithm>

#include "data/LD_DataBase.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "state/LGD_Character.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

uint8_t DebugMode = 0;
int32_t DebugSwitchGroup = 0;
int32_t DebugVariableGroup = 0;
int32_t DebugRightIndex = 0;

std::function<bool()> TLcfDebugScene::BattleRunning;

namespace {

constexpr int kRows = 10;

// Pages count from 0: 100 entries end on page 0, 101 on page 1, and an empty list still has page
// 0.
int32_t LastPage(int32_t count) { return std::max(count - 1, 0) / 100; }

}  // namespace

TLcfDebugScene::TLcfDebugScene() {
    FLeftWindow.Listing = &listing_;
    FRightWindow.Listing = &listing_;
    Reset();
}

void TLcfDebugScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    FLeftWindow.Close();
    FRightWindow.Close();
    FValueWindow.Close();
}

int32_t& TLcfDebugScene::Group() { return DebugMode ? DebugVariableGroup : DebugSwitchGroup; }

void TLcfDebugScene::UpdateListing() {
    // Groups kept from another game, or never valid, come back onto a page
    // the lists have.
    const int32_t switches = LcfSwitch.Count(), variables = LcfVariable.Count();
    DebugMode = DebugMode ? 1 : 0;
    // The upper limit is the last row of the last page, so 250 switches allow groups 0 to 29.
    // Groups 25 to 29 then show numbers past the end, which Update refuses to act on.
    DebugSwitchGroup = std::clamp(DebugSwitchGroup, 0, LastPage(switches) * 10 + 9);
    DebugVariableGroup = std::clamp(DebugVariableGroup, 0, LastPage(variables) * 10 + 9);
    listing_.Variables = DebugMode != 0;
    listing_.Group = Group();
    if (DebugMode) {
        listing_.Count = variables;
        listing_.Name = [](int32_t n) { return TLcfDataBase::Variable(n).Name; };
        listing_.Value = [](int32_t n) { return LcfgSystem->ReadVariable(n); };
    } else {
        listing_.Count = switches;
        listing_.Name = [](int32_t n) { return TLcfDataBase::Switch(n).Name; };
        listing_.Value = [](int32_t n) { return LcfgSystem->ReadSwitch(n) ? 1 : 0; };
    }
}

void TLcfDebugScene::RefreshLists() {
    UpdateListing();
    FLeftWindow.Refresh();
    FRightWindow.Refresh();
}

void TLcfDebugScene::Start() {
    FStarted = 1;
    // Comes before the cursor is placed, because it may clamp the group that the left row is taken
    // from.
    UpdateListing();
    FLeftWindow.Setup(0, 32, 96, 176, false);
    FLeftWindow.SetInputEnabled(true);
    FLeftWindow.SetIndex(Group() % kRows);
    FLeftWindow.Refresh();
    FRightWindow.Setup(96, 32, 224, 176, false);
    FRightWindow.SetIndex(std::clamp(DebugRightIndex, 0, kRows - 1));
    FRightWindow.Refresh();
}

void TLcfDebugScene::Leave() {
    // The row is saved before Reset closes the windows. Reset also clears FStarted, so the next
    // Update of this scene goes through Start again.
    DebugRightIndex = FRightWindow.Index;
    Reset();
    // BattleRunning may be unset, and calling an empty std::function throws, so it is tested
    // first.
    LcfgSystem->SceneId = BattleRunning && BattleRunning() ? sceneBattle : sceneField;
    // Changed switches and variables take effect on the map's event pages.
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

// Group 12 with the right cursor on row 3 gives 10 * 12 + 3 + 1 = 124.
int32_t TLcfDebugScene::Chosen() const { return 10 * listing_.Group + FRightWindow.Index + 1; }

// Right walks the pages of a hundred forward, from the last page of one list
// to the first of the other; left walks them back.
void TLcfDebugScene::TurnPage(bool forward) {
    const int32_t row = FLeftWindow.Index;
    const int32_t last = LastPage(DebugMode ? LcfVariable.Count() : LcfSwitch.Count());
    const int32_t otherLast = LastPage(DebugMode ? LcfSwitch.Count() : LcfVariable.Count());
    int32_t& group = Group();
    const int32_t page = group / 10;
    if (forward && page < last) {
        group += 10;
    } else if (!forward && page > 0) {
        group -= 10;
    } else {
        DebugMode = DebugMode ? 0 : 1;
        // Group() is called anew because `group` still refers to the list being left. With 120
        // variables, going left from switch group 7 lands on variable group 1 * 10 + 7 = 17,
        // keeping the row.
        Group() = (forward ? 0 : otherLast * 10) + row;
    }
    RefreshLists();
    FLeftWindow.SetInputEnabled(true);
}

void TLcfDebugScene::Update() {
    // Setup waits for the first Update after a Reset, so the windows open with the groups and
    // counts of that moment.
    if (!FStarted) Start();
    FLeftWindow.Update();
    FRightWindow.Update();
    FValueWindow.Update();
    const TMultiInput& input = *MultiInput;
    const bool decision = input.Triggered(ibDecision), cancel = input.Triggered(ibCancel);
    if (FLeftWindow.InputEnabled) {
        if (FLeftWindow.Index != Group() % kRows) {
            // The window moves only its own row, so the group follows it here within the same
            // page: group 23 with the cursor on row 5 becomes 25. The left list's page is
            // unchanged and only the right one needs a refresh.
            Group() = Group() / 10 * 10 + FLeftWindow.Index;
            UpdateListing();
            FRightWindow.Refresh();
        }
        if (input.Repeated(ibRight) || input.Repeated(ibLeft)) {
            PlaySystemSound(LcfSystem.CursorSound);
            // Right wins when both directions repeat at once.
            TurnPage(input.Repeated(ibRight));
        } else if (decision) {
            PlaySystemSound(LcfSystem.DecisionSound);
            FLeftWindow.SetInputEnabled(false);
            FRightWindow.SetInputEnabled(true);
        } else if (cancel) {
            PlaySystemSound(LcfSystem.CancelSound);
            Leave();
        }
    } else if (FRightWindow.InputEnabled) {
        const int32_t n = Chosen();
        // Rows past the end of the list ignore the decision key: with 95 switches, group 9 and row
        // 7 give 98, and nothing happens.
        if (decision && n <= listing_.Count) {
            PlaySystemSound(LcfSystem.DecisionSound);
            if (DebugMode) {
                FRightWindow.SetInputEnabled(false);
                // Editing starts from the variable's present value; nothing is written until the
                // decision key confirms it, so cancel simply drops the edit.
                FValueWindow.SetupFor(LcfgSystem->ReadVariable(n));
            } else {
                LcfgSystem->WriteSwitch(n, !LcfgSystem->ReadSwitch(n));
                FRightWindow.Refresh();
                FRightWindow.SetInputEnabled(true);
            }
        } else if (cancel) {
            PlaySystemSound(LcfSystem.CancelSound);
            FLeftWindow.SetInputEnabled(true);
            FRightWindow.SetActive(false);
        }
    } else if (FValueWindow.InputEnabled) {
        if (decision) {
            PlaySystemSound(LcfSystem.DecisionSound);
            FValueWindow.Close();
            // The same number Chosen() gave when editing began, since neither list takes input
            // meanwhile. FValue is read after Close, so Close must leave it intact.
            LcfgSystem->WriteVariable(10 * DebugVariableGroup + FRightWindow.Index + 1, FValueWindow.FValue);
            FRightWindow.Refresh();
            FRightWindow.SetInputEnabled(true);
        } else if (cancel) {
            PlaySystemSound(LcfSystem.CancelSound);
            FValueWindow.Close();
            FRightWindow.SetInputEnabled(true);
        }
    }
}

void TLcfDebugScene::Draw() {
    if (!FStarted) return;
    TKestinBoard& board = *MainDraw->Board;
    board.FillRect({0, 0, board.Width(), board.Height()}, LcfSystemGraphic->BackgroundColor());
    FLeftWindow.Draw();
    FRightWindow.Draw();
    FValueWindow.Draw();
}

}  // namespace zolmar
