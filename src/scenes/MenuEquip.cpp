/*
 * Runs the equipment screen as one list window that owns the help line, the value window and the
 * slot window. Either the slot window or the list takes the player's choices: choosing a slot
 * saves the actor's equipment and hands input to the list, and deciding or cancelling there hands
 * it back. While the list has it, each cursor move writes the item straight into the actor so that
 * the value window reads real results, and both ways out of the list first put the saved ids back.
 * SetupFor has to run before the first Update.
 */
#include "scenes/MenuEquip.h"

#include <algorithm>

#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_Vocabulary.h"
#include "input/MultiInput.h"
#include "scenes/MenuText.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

constexpr int32_t kFirstValueTerm = 0x84;  // attack, defence, spirit, agility follow
constexpr int kPreviewX = 92;

using menu::Format;

std::array<int32_t, 4> ValuesOf(const TLcfgPlayerItem& actor) {
    return {actor.GetAttack(), actor.GetDefense(), actor.GetSpirit(), actor.GetAgility()};
}

const std::string& DescriptionOf(int32_t itemId) {
    // Id 0 means no item and skips the lookup; the static empty string gives the returned
    // reference something that outlives the call.
    static const std::string none;
    const TLcfItemItem* item = itemId ? LcfItem.Find(itemId) : nullptr;
    return item ? item->Description : none;
}

}  // namespace

// ---- values

void TLcfEquipSubWindow1::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = FOwner.Actor();
    if (!IsOpen() || !actor) return;
    // These become the baseline of the preview, so a full refresh belongs only where nothing is
    // tried on; during a preview RedrawPreview is used instead.
    const std::array<int32_t, 4> old = ValuesOf(*actor);
    FOldAttack = old[0];
    FOldDefense = old[1];
    FOldSpirit = old[2];
    FOldAgility = old[3];
    DrawText(8, 8, actor->GetName(), 0, true);
    for (int k = 0; k < 4; ++k) {
        const int y = 24 + 16 * k;
        DrawText(8, y, LcfVocabulary.Term(kFirstValueTerm + k), 1, true);
        DrawText(56, y, Format("%4d", old[static_cast<size_t>(k)]), 0, true);
        DrawText(80, y, "->", 1, true);
    }
    RedrawPreview();
}

void TLcfEquipSubWindow1::RedrawPreview() {
    const TLcfgPlayerItem* actor = FOwner.Actor();
    if (!IsOpen() || !actor) return;
    // The whole field of four digits, so that no digit of a wider value stays.
    const platform::Rect field{kPreviewX, 24, kPreviewX + 24, 24 + 64};
    Contents.FillRect(field, 0);
    Surface.Draw(field.left, field.top, field, Skin);
    if (!FOwner.InputEnabled) return;
    const std::array<int32_t, 4> old = {FOldAttack, FOldDefense, FOldSpirit, FOldAgility};
    const std::array<int32_t, 4> now = ValuesOf(*actor);
    for (size_t k = 0; k < 4; ++k) {
        // Colour 2 marks a gain, 3 a loss and 0 no change: against an old attack of 50, 62 is
        // drawn in 2, 45 in 3 and 50 in 0.
        const int color = now[k] > old[k] ? 2 : now[k] < old[k] ? 3 : 0;
        DrawText(kPreviewX, 24 + 16 * static_cast<int>(k), Format("%4d", now[k]), color, true);
    }
}

// ---- slots

void TLcfEquipSubWindow2::Refresh() {
    TLcfWindow::Refresh();
    if (const TLcfgPlayerItem* actor = FOwner.Actor(); IsOpen() && actor) menu::WriteEquipmentSlots(*this, *actor);
    DrawItemCursor(Index, true);
}

// ---- the screen and its item list

TLcfEquipWindow::TLcfEquipWindow() : FParamWindow(*this), FSlotWindow(*this) { Columns = 2; }

TLcfgPlayerItem* TLcfEquipWindow::Actor() const { return LcfgPlayer ? LcfgPlayer->Find(FActorId) : nullptr; }

void TLcfEquipWindow::SetupFor(int32_t actorId) {
    FActorId = actorId;
    Columns = 2;
    FSlot = 0;
    FPreviewIndex = -1;
    FHelpWindow.Setup(0, 0, 320, 32, false);
    FParamWindow.Setup(0, 32, 124, 96, false);
    FSlotWindow.Setup(124, 32, 196, 96, false);
    FSlotWindow.ItemCount = TLcfgPlayerItem::SlotCount;
    FSlotWindow.SetInputEnabled(true);
    FParamWindow.Refresh();
    FSlotWindow.Refresh();
    Setup(0, 128, 320, 112, false);
    Refresh();
}

// The saved equipment is left alone here, so call this while the slot window has the input and
// nothing is tried on.
void TLcfEquipWindow::ChangeActor(int32_t actorId) {
    FActorId = actorId;
    FParamWindow.Refresh();
    FSlotWindow.Refresh();
    Refresh();
}

void TLcfEquipWindow::Refresh() {
    const TLcfgPlayerItem* actor = Actor();
    // The cursor goes back to the top, so CurrentItem must be read before a refresh if the choice
    // still matters.
    Index = TopRow = 0;
    ItemCount = !actor || actor->FLockEquipment ? 0 : actor->CountEquippable(FSlot);
    TLcfWindow::Refresh();
}

int32_t TLcfEquipWindow::CurrentItem() const {
    const TLcfgPlayerItem* actor = Actor();
    // With ItemCount 4, indexes 0 to 2 are items and 3 is the empty choice; an empty list gives 0
    // for any index.
    if (!actor || Index < 0 || Index >= ItemCount - 1) return 0;
    return actor->GetEquippable(FSlot, Index);
}

void TLcfEquipWindow::DrawItem(int x, int y, int item) {
    const TLcfgPlayerItem* actor = Actor();
    // The last entry is the empty choice and shows nothing.
    if (!actor || item < 0 || item >= ItemCount - 1) return;
    const int32_t id = actor->GetEquippable(FSlot, item);
    const TLcfItemItem* record = LcfItem.Find(id);
    if (!record) return;
    DrawText(x, y, record->Name, 0, false);
    const int32_t owned = LcfgPartyInfo ? LcfgPartyInfo->OwnedCount(id) : 0;
    DrawText(x + 120, y, Format(": %2d", owned), 0, false);
}

// A cursed item locks only the slot it is worn in, while the two actor checks lock every slot.
bool TLcfEquipWindow::SlotLocked() const {
    const TLcfgPlayerItem* actor = Actor();
    if (!actor || actor->FLockEquipment || actor->IsEquipmentLocked()) return true;
    const TLcfItemItem* worn = LcfItem.Find(actor->GetEquipment(FSlotWindow.Index));
    return worn && worn->Cursed;
}

// Copies plain ids back without touching the inventory, which fits because trying an item on did
// not touch it either.
void TLcfEquipWindow::RestoreSaved() {
    if (TLcfgPlayerItem* actor = Actor())
        for (size_t s = 0; s < FSavedEquipment.size(); ++s)
            actor->FEquipment[s] = static_cast<uint16_t>(FSavedEquipment[s]);
}

void TLcfEquipWindow::UpdateHelp() {
    const TLcfgPlayerItem* actor = Actor();
    if (FSlotWindow.InputEnabled && actor) FHelpWindow.SetText(DescriptionOf(actor->GetEquipment(FSlotWindow.Index)));
    else if (Index < ItemCount) FHelpWindow.SetText(DescriptionOf(CurrentItem()));
    else FHelpWindow.SetText("");
}

void TLcfEquipWindow::Update() {
    TLcfWindow::Update();
    FSlotWindow.Update();
    FHelpWindow.Update();
    FParamWindow.Update();
    TLcfgPlayerItem* actor = Actor();
    if (!actor) return;
    // Index differs from FPreviewIndex after a cursor move, or when -1 forces a first preview.
    // Each try starts from the saved set, not from the item tried before.
    if (InputEnabled && Index != FPreviewIndex) {
        FPreviewIndex = Index;
        RestoreSaved();
        actor->SetEquipmentRaw(FSlot, CurrentItem());
        FParamWindow.RedrawPreview();
    }
    const TMultiInput& input = *MultiInput;
    // The else matters: the press that chooses a slot enables the list, and would otherwise equip
    // an item in the same frame.
    if (FSlotWindow.InputEnabled) UpdateSlots();
    else if (InputEnabled) {
        if (input.Triggered(ibDecision)) {
            PlaySystemSound(LcfSystem.DecisionSound);
            SetActive(false);
            FSlotWindow.SetInputEnabled(true);
            // The tried item comes off first so that Equip starts from the item really worn, and
            // Equip comes before Refresh, which sets Index to 0.
            RestoreSaved();
            actor->Equip(FSlot, CurrentItem());
            Refresh();
            FParamWindow.Refresh();
            FSlotWindow.Refresh();
        } else if (input.Triggered(ibCancel)) {
            PlaySystemSound(LcfSystem.CancelSound);
            SetActive(false);
            FSlotWindow.SetInputEnabled(true);
            RestoreSaved();
            Refresh();
            FParamWindow.RedrawPreview();
        }
    }
    // UpdateSlots may have closed the screen by now.
    if (IsOpen()) UpdateHelp();
}

void TLcfEquipWindow::UpdateSlots() {
    TLcfgPlayerItem& actor = *Actor();
    const TMultiInput& input = *MultiInput;
    if (FSlotWindow.Index != FSlot) {
        FSlot = FSlotWindow.Index;
        Refresh();
    }
    if (input.Triggered(ibDecision)) {
        if (SlotLocked()) {
            PlaySystemSound(LcfSystem.BuzzerSound);
            return;
        }
        PlaySystemSound(LcfSystem.DecisionSound);
        for (size_t s = 0; s < FSavedEquipment.size(); ++s) FSavedEquipment[s] = actor.FEquipment[s];
        FSlotWindow.SetInputEnabled(false);
        SetInputEnabled(true);
        // No list index equals -1, so the next Update previews the item under the cursor even if
        // the cursor has not moved.
        FPreviewIndex = -1;
    } else if (input.Triggered(ibCancel)) {
        PlaySystemSound(LcfSystem.CancelSound);
        Close();
    }
}

void TLcfEquipWindow::Draw() {
    TLcfWindow::Draw();
    FHelpWindow.Draw();
    FParamWindow.Draw();
    FSlotWindow.Draw();
}

void TLcfEquipWindow::Close() {
    TLcfWindow::Close();
    FHelpWindow.Close();
    FParamWindow.Close();
    FSlotWindow.Close();
}

}  // namespace zolmar
