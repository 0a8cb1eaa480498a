/*
 * Runs the in-game menu as a set of screens told apart by FMode: Update hands the frame to the
 * handler for that mode and Draw shows the matching windows. The first Update after a Reset builds
 * the main screen through Start, and Leave hands control back to the field scene. Handlers move
 * between screens through ChangeScreen and BackToMain, which swap the windows between a fade out
 * and a fade in. A choice travels through shared fields: the item and skill lists store FItemId
 * and FSkillId, and the target and teleport screens read them later. FItemId of 0 means that the
 * chosen party member casts the skill and pays in SP; otherwise one use of the item pays.
 */
#include "scenes/LS_Menu.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_Animation.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_MapTree.h"
#include "data/LD_Skill.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "scenes/MenuRules.h"
#include "scenes/MenuText.h"
#include "state/LGD_Character.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"
#include "state/LS_Field.h"
#include "windows/SystemSound.h"

namespace zolmar {

// While this is empty, the save command only sounds the buzzer.
std::function<void()> TLcfMenuScene::OpenSaveScene;
// Called at each start of the menu when it is set.
std::function<void()> TLcfMenuScene::ClearSaveOpenedFromMenu;

namespace {

constexpr int32_t kEndTerm = 0x70;
constexpr int32_t kWaitModeTerm = 0x79, kActiveModeTerm = 0x7A;
constexpr double kScreenFade = 20, kLongFade = 4;

// Returns void, so handlers can refuse input with "return Sound(ssBuzzer)". Without a system state
// it stays silent.
void Sound(int32_t kind) {
    if (LcfgSystem) LcfgSystem->PlaySystemSound(kind);
}

// Type numbers above Switch count as normal too, so they get the target screen; UseSpecialSkill
// would do nothing with them.
bool IsNormalSkill(const TLcfSkillItem& skill) {
    return skill.SkillType == TLcfSkillItem::Normal || skill.SkillType > TLcfSkillItem::Switch;
}

// An item that casts its skill: by its flag or as a skill caster.
bool CastsSkill(const TLcfItemItem& item) { return item.UseSkill || item.ItemType == TLcfItemItem::SkillCaster; }

void RefreshEvents() {
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
}

// Ids of 0 and below are refused before the map tree is asked.
bool MapExists(int32_t mapId) { return mapId > 0 && LcfMapTree && LcfMapTree->Find(mapId); }

// The first sound of the skill's battle animation, if it has one.
void PlayAnimationSound(const TLcfSkillItem& skill) {
    const TLcfAnimationItem* animation = LcfAnimation.Find(skill.AnimationID);
    if (!animation) return;
    for (int32_t i = 0; i < animation->Timings.Count(); ++i) {
        const TLcfAnimationTimingItem* timing = animation->Timings.Items(i);
        // An empty name and NoAudioName both mean no sound here, so the search goes on to the next
        // timing.
        if (timing && !timing->Sound.Name.empty() && timing->Sound.Name != NoAudioName) {
            PlaySystemSound(timing->Sound);
            // Stops at the first real sound; later timings of the animation are not played.
            return;
        }
    }
}

// A list window back at a position remembered earlier, clamped to what it
// holds now (the last unit of an item may have been used meanwhile).
void RestorePosition(TLcfWindow& window, int32_t topRow, int32_t index) {
    // An empty list has no valid index, and std::clamp must not be called with an upper bound of
    // -1 below its lower bound of 0.
    if (window.ItemCount <= 0) return;
    // Rounds up so that a partly filled last row counts: 5 items in 2 columns give (5 + 1) / 2 = 3
    // rows.
    const int32_t rows = (window.ItemCount + window.Columns - 1) / window.Columns;
    // The last allowed top row still fills the window: 10 rows with 8 visible allow 0 to 2. A list
    // shorter than the window gives a negative difference, which becomes 0.
    window.SetTopRow(std::clamp(topRow, 0, std::max(rows - window.VisibleRows, 0)));
    // If index 6 was remembered and the list has shrunk to 6 entries, the cursor lands on 5.
    window.SetIndex(std::clamp(index, 0, window.ItemCount - 1));
    window.SetInputEnabled(true);
}

}  // namespace

TLcfMenuScene::TLcfMenuScene() { Reset(); }

// Clearing FStarted makes the next Update run Start and keeps Draw from painting until then.
// FItemId, FSkillId and the remembered list positions are not cleared here; they are written again
// before a screen uses them.
void TLcfMenuScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    for (TLcfWindow* window : std::initializer_list<TLcfWindow*>{
             &FCommandWindow, &FGoldWindow, &FStatusWindow, &FTargetWindow, &FItemWindow, &FSkillWindow,
             &FTeleportWindow, &FEquipWindow, &FEndWindow, &FStatusView, &FSortWindow})
        window->Close();
}

// The party list's row is the only record of who was chosen on the main screen, so the skill
// screens keep asking for it after that list has lost its input. Callers must handle null.
TLcfgPlayerItem* TLcfMenuScene::ChosenMember() const { return menu::Member(FStatusWindow.Index); }

// Gives 0 when the row holds no member.
int32_t TLcfMenuScene::ChosenMemberId() const {
    const TLcfgPlayerItem* actor = ChosenMember();
    return actor ? actor->ID : 0;
}

// ---- entering, leaving and changing screens

void TLcfMenuScene::Start() {
    // Must come before FStarted is set below, because Reset clears that flag.
    Reset();
    MainDraw->Board->Clear();
    MainDraw->Present();
    FMode = mmMain;
    FStarted = 1;
    commands_.clear();
    // Each command takes two bytes, and the count is stored apart from them, so the smaller of the
    // two wins: 10 bytes with a count of 8 give 5 commands. This keeps the loop below within the
    // stored data.
    const int32_t stored = static_cast<int32_t>(LcfSystem.MenuCommands.size() / 2);
    const int32_t n = std::clamp(std::min(LcfSystem.MenuCommandCount, stored), 0, MaxCommands);
    for (int32_t i = 0; i < n; ++i) commands_.push_back(LcfSystem.MenuCommand(i));
    // One 16-pixel row per command, one more for the end entry, and 16 pixels for the borders: 5
    // commands give 6 * 16 + 16 = 112.
    FCommandWindow.Setup(0, 0, 88, 16 * n + 32, false);
    FGoldWindow.Setup(0, 208, 88, 32, false);
    FGoldWindow.Refresh();
    FStatusWindow.Build();
    WriteCommands();
    FCommandWindow.SetInputEnabled(true);
    if (ClearSaveOpenedFromMenu) ClearSaveOpenedFromMenu();
    FadeIn(kScreenFade);
}

// Sets the field as the next scene, so a caller that wants another one must assign SceneId after
// this returns. Reset also closes the windows, so anything read from them is needed before the
// call.
void TLcfMenuScene::Leave(double step) {
    FadeOut(step);
    MainDraw->Board->Clear();
    MainDraw->Present();
    Reset();
    LcfgSystem->SceneId = sceneField;
    // What the menu changed (items, members, conditions) may change the pages.
    RefreshEvents();
}

// Runs setUp at once, between the two fades, while the board holds only the background colour;
// windows can therefore be closed and rebuilt unseen. FMode changes only after setUp, ready for
// the fade in.
void TLcfMenuScene::ChangeScreen(uint8_t mode, const std::function<void()>& setUp) {
    FadeOut(kScreenFade);
    TKestinBoard& board = *MainDraw->Board;
    board.FillRect({0, 0, board.Width(), board.Height()}, LcfSystemGraphic->BackgroundColor());
    MainDraw->Present();
    setUp();
    FMode = mode;
    FadeIn(kScreenFade);
}

// The argument may be null when the screen has already closed its own window, as the equipment
// screen does.
void TLcfMenuScene::BackToMain(const std::function<void()>& closeScreen) {
    FadeOut(kScreenFade);
    if (closeScreen) closeScreen();
    FMode = mmMain;
    FTargetWindow.Close();
    // Rebuilt because the screen just left may have changed the members or their order.
    FStatusWindow.Build();
    FadeIn(kScreenFade);
}

// ---- the command list

bool TLcfMenuScene::CommandGreyed(int32_t code) const {
    // The result serves both the colour in WriteCommands and the refusals in ChooseCommand, so the
    // two agree. Codes not named below are never grey.
    const int32_t members = menu::MemberCount();
    switch (code) {
    case mcItems:
    case mcSkills:
    case mcEquipment:
    case mcStatus:
    case mcRow: return members == 0;
    case mcSave: return !LcfgSystem->FSaveAllowed;
    case mcOrder: return members < 2;
    default: return false;
    }
}

// Called again whenever the battle mode changes, since that entry's text depends on it.
void TLcfMenuScene::WriteCommands() {
    FCommandWindow.Refresh();
    // Indexed by command code, so the entries must keep the order of the codes from mcItems to
    // mcOrder. The leading 0 only fills index 0.
    static constexpr int32_t terms[] = {0, 0x6A, 0x6B, 0x6C, 0x6E, 0x76, 0x77, 0x78};
    const int32_t n = static_cast<int32_t>(commands_.size());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t code = commands_[static_cast<size_t>(i)];
        int32_t term = 0;
        if (code >= mcItems && code <= mcOrder) term = terms[code];
        else if (code == mcBattleMode) term = LcfgSystem->FBattleWaitMode == 1 ? kWaitModeTerm : kActiveModeTerm;
        // A code without a term leaves its row blank but keeps its place, so that row i still
        // stands for commands_[i]. Colour 3 marks a greyed entry.
        if (term) FCommandWindow.DrawText(8, 16 * i + 8, LcfVocabulary.Term(term), CommandGreyed(code) ? 3 : 0, true);
    }
    // The end entry is not in commands_; it takes the row after the last command, which
    // ChooseCommand recognizes by row >= n.
    FCommandWindow.DrawText(8, 16 * n + 8, LcfVocabulary.Term(kEndTerm), 0, true);
    FCommandWindow.DrawItemCursor(FCommandWindow.Index, true);
}

// ---- the frame

void TLcfMenuScene::Update() {
    // The handler below already runs in the same frame as Start.
    if (!FStarted) Start();
    switch (FMode) {
    case mmMain: UpdateMain(); break;
    case mmItems: UpdateItems(); break;
    case mmItemTarget: UpdateItemTarget(); break;
    case mmSkills: UpdateSkills(); break;
    case mmSkillTarget: UpdateSkillTarget(); break;
    case mmTeleport: UpdateTeleport(); break;
    case mmEquipment: UpdateEquipment(); break;
    case mmEnd: UpdateEnd(); break;
    case mmStatus: UpdateStatus(); break;
    case mmOrder: UpdateOrder(); break;
    default: break;
    }
}

void TLcfMenuScene::UpdateMain() {
    FCommandWindow.Update();
    FStatusWindow.Update();
    FGoldWindow.Update();
    // The else matters: choosing a command can give the party list its input, and the same key
    // press must not also choose a member there.
    if (FCommandWindow.InputEnabled) ChooseCommand();
    else if (FStatusWindow.InputEnabled) ChooseActor();
}

void TLcfMenuScene::ChooseCommand() {
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        Leave(kScreenFade);
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    const int32_t row = FCommandWindow.Index;
    const int32_t n = static_cast<int32_t>(commands_.size());
    // The row past the stored commands is the end entry; returning here also keeps the index below
    // in range.
    if (row >= n) {
        Sound(ssDecision);
        ChangeScreen(mmEnd, [this] { FEndWindow.Build(); });
        return;
    }
    const int32_t code = commands_[static_cast<size_t>(row)];
    switch (code) {
    case mcItems:
        if (CommandGreyed(code)) return Sound(ssBuzzer);
        Sound(ssDecision);
        OpenItems();
        return;
    case mcSave:
        if (!LcfgSystem->FSaveAllowed || !OpenSaveScene) return Sound(ssBuzzer);
        Sound(ssDecision);
        // Leave sets the scene to the field, so the save scene's number has to be written after
        // it.
        Leave(kScreenFade);
        OpenSaveScene();
        LcfgSystem->SceneId = sceneSaveFile;
        return;
    case mcOrder:
        if (CommandGreyed(code)) return Sound(ssBuzzer);
        Sound(ssDecision);
        ChangeScreen(mmOrder, [this] { FSortWindow.Build(); });
        return;
    case mcBattleMode:
        Sound(ssDecision);
        // A value of 1 becomes 0 and anything else becomes 1; the redraw then shows the new mode's
        // name.
        LcfgSystem->FBattleWaitMode = LcfgSystem->FBattleWaitMode == 1 ? 0 : 1;
        WriteCommands();
        return;
    case mcSkills:
    case mcEquipment:
    case mcStatus:
    case mcRow:
        if (CommandGreyed(code)) return Sound(ssBuzzer);
        Sound(ssDecision);
        // Kept for ChooseActor, which needs to know what the member is being chosen for.
        chosenCommand_ = code;
        FCommandWindow.SetInputEnabled(false);
        FStatusWindow.SetIndex(0);
        FStatusWindow.SetInputEnabled(true);
        return;
    default: return;
    }
}

void TLcfMenuScene::ChooseActor() {
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        FCommandWindow.SetInputEnabled(true);
        FStatusWindow.SetActive(false);
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    TLcfgPlayerItem* actor = ChosenMember();
    // Only the skill command asks that the member can act; equipment, status and row accept any
    // member.
    if (!actor || (chosenCommand_ == mcSkills && !actor->CanAct())) return Sound(ssBuzzer);
    Sound(ssDecision);
    switch (chosenCommand_) {
    case mcSkills: OpenSkills(); break;
    case mcEquipment: ChangeScreen(mmEquipment, [this] { FEquipWindow.SetupFor(ChosenMemberId()); }); break;
    case mcStatus:
        ChangeScreen(mmStatus, [this] {
            // The status screen shows a gold window 124 pixels wide instead of 88; UpdateStatus
            // puts the old width back on cancel.
            FGoldWindow.Setup(0, 208, 124, 32, false);
            FGoldWindow.Refresh();
            FStatusView.SetupFor(ChosenMemberId());
        });
        break;
    case mcRow: ChangeRow(*actor); break;
    default: break;
    }
    // ChangeScreen has finished by now, so this readies the main screen for the return: the
    // command list has the input again.
    FCommandWindow.SetInputEnabled(true);
    FStatusWindow.SetActive(false);
}

// FRow 0 is the front and 1 the back. With two in front, a front member goes to 1 and a back
// member to 0. With one in front the result is 0 for everybody: a back member still comes forward,
// and the only front member stays.
void TLcfMenuScene::ChangeRow(TLcfgPlayerItem& actor) {
    int32_t front = 0;
    for (int32_t i = 0; i < menu::MemberCount(); ++i)
        if (const TLcfgPlayerItem* member = menu::Member(i); member && member->FRow == 0) ++front;
    // The last member in front cannot move back.
    const int32_t row = front > 1 ? 1 - std::clamp(actor.FRow, 0, 1) : 0;
    // Both fields are set together so that they agree on the new row.
    actor.FRow = actor.FNewRow = row;
}

// ---- items

void TLcfMenuScene::OpenItems() {
    ChangeScreen(mmItems, [this] { FItemWindow.SetupFor(0); });
}

void TLcfMenuScene::UpdateItems() {
    FItemWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        BackToMain([this] { FItemWindow.Close(); });
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    // An id of 0 means that the cursor is on no item.
    const int32_t itemId = FItemWindow.CurrentItemId();
    if (!itemId || !LcfgPartyInfo->CanUseItemNow(itemId)) return Sound(ssBuzzer);
    const TLcfItemItem& item = TLcfDataBase::Item(itemId);
    FItemId = itemId;
    Sound(ssDecision);
    // Tested before the item type, so a medicine whose flag makes it cast a skill follows the
    // skill's rules, not those of medicine.
    if (CastsSkill(item)) {
        // Stored because the target or teleport screen looks the skill up again by this id.
        FSkillId = item.SkillID;
        const TLcfSkillItem& skill = TLcfDataBase::Skill(FSkillId);
        if (IsNormalSkill(skill)) OpenTarget(mmItemTarget);
        else UseSpecialSkill(skill);
        return;
    }
    switch (item.ItemType) {
    case TLcfItemItem::Medicine:
    case TLcfItemItem::Book:
    case TLcfItemItem::ParameterRaiser: OpenTarget(mmItemTarget); return;
    case TLcfItemItem::SwitchTurner:
        // The item is spent before Leave, and the switch is on before the event pages are
        // refreshed.
        LcfgPartyInfo->UseItemOnce(itemId);
        LcfgSystem->WriteSwitch(item.SwitchID, true);
        RefreshEvents();
        Leave(kScreenFade);
        return;
    default: return;
    }
}

void TLcfMenuScene::OpenTarget(uint8_t mode) {
    ChangeScreen(mode, [this, mode] {
        TTargetCursor cursor = TTargetCursor::EachMember;
        const TLcfItemItem* item = FItemId ? LcfItem.Find(FItemId) : nullptr;
        // For an item that casts nothing, FSkillId may still hold an earlier choice, so it must
        // not decide the cursor.
        const TLcfSkillItem* skill = !item || CastsSkill(*item) ? LcfSkill.Find(FSkillId) : nullptr;
        if (item && !CastsSkill(*item) && item->ItemType == TLcfItemItem::Medicine && item->Scope == 1)
            cursor = TTargetCursor::WholeParty;
        // These scopes match UseSkill: 4 reaches the whole party and 2 only the caster, so the
        // cursor cannot move to another member. Scope 3 keeps the cursor that picks one member.
        if (skill && skill->Scope == 4) cursor = TTargetCursor::WholeParty;
        if (skill && skill->Scope == 2) cursor = TTargetCursor::FixedRow;
        if (mode == mmItemTarget) {
            // Read before the window closes; cancelling the target screen goes back to this
            // position.
            FItemTopRow = FItemWindow.TopRow;
            FItemIndex = FItemWindow.Index;
            FItemWindow.Close();
        } else {
            FSkillTopRow = FSkillWindow.TopRow;
            FSkillIndex = FSkillWindow.Index;
            FSkillWindow.Close();
        }
        // The cursor starts from the member chosen on the main screen, which for a scope 2 skill
        // is the caster.
        FTargetWindow.Build(cursor, FStatusWindow.Index);
        if (mode == mmItemTarget) FTargetWindow.ShowItem(FItemId);
        else FTargetWindow.ShowSkill(FSkillId, ChosenMemberId());
    });
}

void TLcfMenuScene::UpdateItemTarget() {
    FTargetWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        ChangeScreen(mmItems, [this] {
            FTargetWindow.Close();
            // OpenTarget closed the list, so it is filled anew before its position is restored;
            // uses made meanwhile may have shortened it.
            FItemWindow.SetupFor(0);
            RestorePosition(FItemWindow, FItemTopRow, FItemIndex);
        });
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    // The screen stays open after a use, so the count is checked at each press; the press after
    // the last one is used up buzzes.
    if (!LcfgPartyInfo || LcfgPartyInfo->OwnedCount(FItemId) <= 0) return Sound(ssBuzzer);
    const TLcfItemItem& item = TLcfDataBase::Item(FItemId);
    // UseSkill plays its own sounds and spends the item itself, so nothing below may run for it.
    if (CastsSkill(item)) return UseSkill();
    // An item without effect is not spent.
    if (!UseItemOnTarget(item)) return Sound(ssBuzzer);
    Sound(ssItem);
    LcfgPartyInfo->UseItemOnce(FItemId);
    FTargetWindow.RedrawMembers();
    FTargetWindow.ShowItem(FItemId);
}

// Returns whether anything happened, which decides if the caller spends the item. A missing target
// counts as no effect.
bool TLcfMenuScene::UseItemOnTarget(const TLcfItemItem& item) {
    TLcfgPlayerItem* target = menu::Member(FTargetWindow.Index);
    switch (item.ItemType) {
    case TLcfItemItem::Medicine:
        if (item.Scope == 1) {
            bool any = false;
            // No early exit: |= still calls MenuHeal for the members after the first one helped.
            for (int32_t i = 0; i < menu::MemberCount(); ++i)
                if (TLcfgPlayerItem* member = menu::Member(i)) any |= menu::MenuHeal(*member, item);
            return any;
        }
        return target && menu::MenuHeal(*target, item);
    case TLcfItemItem::Book: return target && menu::UseBook(*target, item);
    case TLcfItemItem::ParameterRaiser: return target && menu::UseSeed(*target, item);
    default: return false;
    }
}

// ---- skills

void TLcfMenuScene::OpenSkills() {
    ChangeScreen(mmSkills, [this] { FSkillWindow.SetupFor(ChosenMemberId(), 0); });
}

void TLcfMenuScene::UpdateSkills() {
    FSkillWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        BackToMain([this] { FSkillWindow.Close(); });
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    const TLcfgPlayerItem* actor = ChosenMember();
    const int32_t skillId = FSkillWindow.CurrentSkillId();
    if (!actor || !actor->CanUseSkill(skillId)) return Sound(ssBuzzer);
    // Marks the skill as cast by the member rather than by an item; OpenTarget, UseSkill and
    // PayForSpecialSkill all go by this.
    FItemId = 0;
    FSkillId = skillId;
    Sound(ssDecision);
    const TLcfSkillItem& skill = TLcfDataBase::Skill(skillId);
    if (IsNormalSkill(skill)) OpenTarget(mmSkillTarget);
    else UseSpecialSkill(skill);
}

void TLcfMenuScene::UpdateSkillTarget() {
    FTargetWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        ChangeScreen(mmSkills, [this] {
            FTargetWindow.Close();
            FSkillWindow.SetupFor(ChosenMemberId(), 0);
            RestorePosition(FSkillWindow, FSkillTopRow, FSkillIndex);
        });
        return;
    }
    if (input.Triggered(ibDecision)) UseSkill();
}

// Serves both target screens. The effect is tried first, and the price is taken only if it worked
// on at least one member.
void TLcfMenuScene::UseSkill() {
    const TLcfSkillItem* skill = LcfSkill.Find(FSkillId);
    const TLcfItemItem* item = FItemId ? LcfItem.Find(FItemId) : nullptr;
    // An item's skill needs a caster too, which ItemCaster picks; without an item it is the chosen
    // member.
    TLcfgPlayerItem* user = item ? menu::ItemCaster(*item) : ChosenMember();
    if (!skill || !user) return Sound(ssBuzzer);
    // Asked again at each press, because earlier casts on this screen have already taken SP. An
    // item's skill skips the test, as it costs the caster none.
    if (!item && !user->CanUseSkill(FSkillId)) return Sound(ssBuzzer);
    bool success = false;
    switch (skill->Scope) {
    case 2: success = menu::MenuSkillEffect(*user, *skill, *user); break;
    case 3:
        if (TLcfgPlayerItem* target = menu::Member(FTargetWindow.Index))
            success = menu::MenuSkillEffect(*user, *skill, *target);
        break;
    case 4:
        // Each member gets the effect, even after one success; one success is enough to pay.
        for (int32_t i = 0; i < menu::MemberCount(); ++i)
            if (TLcfgPlayerItem* member = menu::Member(i)) success |= menu::MenuSkillEffect(*user, *skill, *member);
        break;
    default: break;
    }
    if (!success) return Sound(ssBuzzer);
    PlayAnimationSound(*skill);
    if (item) {
        LcfgPartyInfo->UseItemOnce(FItemId);
        FTargetWindow.RedrawMembers();
        FTargetWindow.ShowItem(FItemId);
    } else {
        // Charged once per cast, even when the whole party was the target, and before the redraw
        // so that the members are drawn after payment.
        user->SubSp(user->GetSkillSpCost(*skill));
        FTargetWindow.RedrawMembers();
        FTargetWindow.ShowSkill(FSkillId, user->ID);
    }
}

// Must run before Leave, while the party list still tells who the caster is.
void TLcfMenuScene::PayForSpecialSkill(const TLcfSkillItem& skill) {
    if (FItemId) {
        LcfgPartyInfo->UseItemOnce(FItemId);
    } else if (TLcfgPlayerItem* actor = ChosenMember()) {
        actor->SubSp(actor->GetSkillSpCost(skill));
    }
}

void TLcfMenuScene::UseSpecialSkill(const TLcfSkillItem& skill) {
    switch (skill.SkillType) {
    case TLcfSkillItem::Teleport:
        // Nothing is paid yet: GoToDestination charges once a place is chosen, so cancelling the
        // list costs nothing.
        ChangeScreen(mmTeleport, [this] {
            // Either list may have led here, so both positions are kept; UpdateTeleport restores
            // only the one that FItemId points to.
            FItemTopRow = FItemWindow.TopRow;
            FItemIndex = FItemWindow.Index;
            FSkillTopRow = FSkillWindow.TopRow;
            FSkillIndex = FSkillWindow.Index;
            FItemWindow.Close();
            FSkillWindow.Close();
            FTeleportWindow.Build();
        });
        return;
    case TLcfSkillItem::Escape: {
        const TLcfgTeleportItem& escape = LcfgTeleport->EscapePoint();
        // A saved escape point on a map the game lacks takes the party nowhere.
        if (!MapExists(escape.FTeleportMap)) return Sound(ssBuzzer);
        GoToDestination(skill, escape.FTeleportMap, escape.FTeleportX, escape.FTeleportY, escape.FSetSwitch,
                        escape.FSwitchId);
        return;
    }
    case TLcfSkillItem::Switch:
        PlaySystemSound(skill.Sound);
        PayForSpecialSkill(skill);
        LcfgSystem->WriteSwitch(skill.SwitchID, true);
        RefreshEvents();
        Leave(kScreenFade);
        return;
    default: return;
    }
}

// The order counts: pay while the menu still knows the caster, leave it, move the party, and only
// then refresh the field and fade it in, so the old map is not what appears.
void TLcfMenuScene::GoToDestination(const TLcfSkillItem& skill, int32_t mapId, int32_t x, int32_t y, bool setSwitch,
                                    int32_t switchId) {
    PlaySystemSound(skill.Sound);
    PayForSpecialSkill(skill);
    Leave(kLongFade);
    menu::TeleportParty(mapId, x, y, setSwitch, switchId);
    if (LcfFieldScene) {
        LcfFieldScene->RefreshAfterTransfer();
        LcfFieldScene->FadeIn(2);
    }
}

void TLcfMenuScene::UpdateTeleport() {
    FTeleportWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        // Tells which list opened this screen, and so which one to rebuild.
        const bool fromItem = FItemId != 0;
        ChangeScreen(fromItem ? mmItems : mmSkills, [this, fromItem] {
            FTeleportWindow.Close();
            if (fromItem) {
                FItemWindow.SetupFor(0);
                RestorePosition(FItemWindow, FItemTopRow, FItemIndex);
            } else {
                FSkillWindow.SetupFor(ChosenMemberId(), 0);
                RestorePosition(FSkillWindow, FSkillTopRow, FSkillIndex);
            }
        });
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    // Entry 0 means no destination. A destination on a map missing from the tree buzzes below
    // before anything is paid.
    const int32_t entry = FTeleportWindow.CurrentDestination();
    const TLcfgTeleportItem* destination = entry && LcfgTeleport ? LcfgTeleport->Items(entry) : nullptr;
    const TLcfSkillItem* skill = LcfSkill.Find(FSkillId);
    if (!destination || !skill || !MapExists(destination->FTeleportMap)) return Sound(ssBuzzer);
    GoToDestination(*skill, destination->FTeleportMap, destination->FTeleportX, destination->FTeleportY,
                    destination->FSetSwitch, destination->FSwitchId);
}

// ---- equipment, status, order and the end

bool TLcfMenuScene::SwitchActor(int32_t& actorId) {
    // On true, actorId holds the neighbour's id and the screen is left faded out: the caller must
    // rebuild its window and fade in. On false nothing has changed.
    const TMultiInput& input = *MultiInput;
    const int32_t members = menu::MemberCount();
    const bool right = input.Triggered(ibRight), left = input.Triggered(ibLeft);
    if (members < 2 || (!right && !left)) return false;
    int32_t position = 0;
    for (int32_t i = 0; i < members; ++i)
        if (LcfgPartyInfo->MemberId(i) == actorId) position = i;
    // Going left adds members - 1 instead of subtracting 1, so the remainder never sees a negative
    // number: from 0 of 4, (0 + 3) % 4 = 3. Right wins if both keys are pressed.
    position = (position + (right ? 1 : members - 1)) % members;
    Sound(ssCursor);
    FadeOut(kScreenFade);
    actorId = LcfgPartyInfo->MemberId(position);
    return true;
}

void TLcfMenuScene::UpdateEquipment() {
    FEquipWindow.Update();
    // The equipment window deals with cancel itself and closes; that is the signal to go back.
    if (!FEquipWindow.IsOpen()) {
        BackToMain(nullptr);
        return;
    }
    int32_t actorId = FEquipWindow.FActorId;
    // Only while the slot list has the input. The test stands first because SwitchActor already
    // fades the screen out when it accepts a key.
    if (FEquipWindow.FSlotWindow.InputEnabled && SwitchActor(actorId)) {
        FEquipWindow.ChangeActor(actorId);
        FadeIn(kScreenFade);
    }
}

void TLcfMenuScene::UpdateStatus() {
    FStatusView.Update();
    if (MultiInput->Triggered(ibCancel)) {
        Sound(ssCancel);
        BackToMain([this] {
            FStatusView.Close();
            // Back to the main screen's width of 88.
            FGoldWindow.Setup(0, 208, 88, 32, false);
            FGoldWindow.Refresh();
        });
        return;
    }
    int32_t actorId = FStatusView.FActorId;
    if (SwitchActor(actorId)) {
        FStatusView.SetupFor(actorId);
        FadeIn(kScreenFade);
    }
}

void TLcfMenuScene::UpdateOrder() {
    FSortWindow.Update();
    // The window reads its own keys and reports through FDone, whether or not the order changed.
    if (FSortWindow.FDone) BackToMain([this] { FSortWindow.Close(); });
}

void TLcfMenuScene::UpdateEnd() {
    FEndWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibCancel)) {
        Sound(ssCancel);
        BackToMain([this] { FEndWindow.Close(); });
        return;
    }
    if (!input.Triggered(ibDecision)) return;
    Sound(ssDecision);
    // Answering no does the same as cancel.
    if (!FEndWindow.YesChosen()) {
        BackToMain([this] { FEndWindow.Close(); });
        return;
    }
    LcfgSystem->FadeOutMusic(400);
    // Closes the menu before the reset is raised, so that it starts afresh the next time it is
    // opened.
    Leave(kLongFade);
    MainDraw->RaiseReset();
}

// ---- drawing

void TLcfMenuScene::Draw() {
    // Before Start the board is left untouched.
    if (!FStarted) return;
    TKestinBoard& board = *MainDraw->Board;
    board.FillRect({0, 0, board.Width(), board.Height()}, LcfSystemGraphic->BackgroundColor());
    switch (FMode) {
    case mmItems: FItemWindow.Draw(); break;
    case mmItemTarget:
    case mmSkillTarget: FTargetWindow.Draw(); break;
    case mmSkills: FSkillWindow.Draw(); break;
    case mmTeleport: FTeleportWindow.Draw(); break;
    case mmEquipment: FEquipWindow.Draw(); break;
    case mmEnd: FEndWindow.Draw(); break;
    case mmStatus:
        FStatusView.Draw();
        FGoldWindow.Draw();
        break;
    case mmOrder: FSortWindow.Draw(); break;
    // The main screen, and also any mode not listed above.
    default:
        FCommandWindow.Draw();
        FGoldWindow.Draw();
        FStatusWindow.Draw();
        break;
    }
}

}  // namespace zolmar
