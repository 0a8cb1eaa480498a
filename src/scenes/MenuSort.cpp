/*
 * Lets the player rebuild the party order by picking members one after another, with a confirm
 * step at the end. FSource, FNewOrder and FPickedFrom move together under FPickedCount: a pick
 * shifts an id from the first to the second, and cancel takes back the latest pick. The party
 * itself changes only in ApplyNewOrder. FDone becomes 1 both after that and on cancel with no
 * picks, so it says that the screen is finished, not that the order changed.
 */
#include "scenes/MenuSort.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "input/MultiInput.h"
#include "scenes/MenuText.h"
#include "state/LGD_Party.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

std::string NameOf(int32_t actorId) {
    const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(actorId) : nullptr;
    return actor ? actor->GetName() : std::string();
}

}  // namespace

// The arrays hold four entries whatever the stored member count says.
int32_t TLcfSortWindow::Members() const { return std::min(menu::MemberCount(), Slots); }

void TLcfSortWindow::Build() {
    Setup(68, 48, 88, 80, false);
    FNewOrderBox.Setup(164, 48, 88, 80, false);
    FDone = 0;
    ResetPicks();
}

void TLcfSortWindow::ResetPicks() {
    FPickedCount = 0;
    FSource.fill(0);
    FNewOrder.fill(0);
    FPickedFrom.fill(0);
    for (int32_t i = 0; i < Members(); ++i) FSource[static_cast<size_t>(i)] = LcfgPartyInfo->MemberId(i);
    ItemCount = Members();
    Index = 0;
    Refresh();
    FNewOrderBox.Refresh();
    SetInputEnabled(true);
    WriteNames();
}

void TLcfSortWindow::WriteNames() {
    // A picked member leaves its row blank and the others stay put, so the cursor row remains
    // equal to the party position.
    for (int32_t i = 0; i < Members(); ++i)
        if (const int32_t id = FSource[static_cast<size_t>(i)]) DrawText(8, 16 * i + 8, NameOf(id), 0, true);
    for (int32_t k = 0; k < FPickedCount; ++k)
        FNewOrderBox.DrawText(8, 16 * k + 8, NameOf(FNewOrder[static_cast<size_t>(k)]), 0, true);
    DrawItemCursor(Index, true);
}

void TLcfSortWindow::Update() {
    TLcfWindow::Update();
    FNewOrderBox.Update();
    FConfirmBox.Update();
    // Only one box is served per frame, so the press that picks the last member cannot also
    // confirm.
    if (FConfirmBox.InputEnabled) UpdateConfirm();
    else if (InputEnabled) UpdatePicking();
}

void TLcfSortWindow::UpdatePicking() {
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibDecision)) {
        if (Index < 0 || Index >= Members() || FSource[static_cast<size_t>(Index)] == 0) {
            PlaySystemSound(LcfSystem.BuzzerSound);
            return;
        }
        PlaySystemSound(LcfSystem.DecisionSound);
        Refresh();
        FNewOrderBox.Refresh();
        // The count doubles as the next free place. From 5, 7, 9, picking row 1 stores id 7 and
        // row 1 at place 0 and leaves 5, 0, 9.
        const size_t k = static_cast<size_t>(FPickedCount);
        FNewOrder[k] = FSource[static_cast<size_t>(Index)];
        FPickedFrom[k] = Index;
        FSource[static_cast<size_t>(Index)] = 0;
        ++FPickedCount;
        WriteNames();
        if (FPickedCount == Members()) {
            SetActive(false);
            FConfirmBox.Setup(120, 144, 80, 48, false);
            FConfirmBox.DrawText(8, 8, "Ok", 0, true);
            FConfirmBox.DrawText(8, 24, "Annuler", 0, true);
            FConfirmBox.SetInputEnabled(true);
        }
    } else if (input.Triggered(ibCancel)) {
        if (FPickedCount == 0) {
            FDone = 1;
            return;
        }
        PlaySystemSound(LcfSystem.CancelSound);
        Refresh();
        FNewOrderBox.Refresh();
        // Lowered first, so that k is the latest pick; its id returns to the row noted in
        // FPickedFrom.
        --FPickedCount;
        const size_t k = static_cast<size_t>(FPickedCount);
        FSource[static_cast<size_t>(FPickedFrom[k])] = FNewOrder[k];
        FNewOrder[k] = 0;
        WriteNames();
    }
}

void TLcfSortWindow::UpdateConfirm() {
    const TMultiInput& input = *MultiInput;
    // Any row but the first counts as "Annuler", which, like the cancel button, throws all picks
    // away.
    const bool ok = FConfirmBox.Index == 0;
    if (input.Triggered(ibDecision) && ok) {
        PlaySystemSound(LcfSystem.DecisionSound);
        ApplyNewOrder();
        FDone = 1;
    } else if (input.Triggered(ibDecision) || input.Triggered(ibCancel)) {
        PlaySystemSound(LcfSystem.CancelSound);
        FConfirmBox.Close();
        ResetPicks();
    }
}

void TLcfSortWindow::ApplyNewOrder() {
    // Runs from the end so that a removal cannot shift the positions still to be read. The party
    // is emptied first because the new order comes from adding the picks in turn.
    for (int32_t i = LcfgPartyInfo->MemberCount() - 1; i >= 0; --i)
        LcfgPartyInfo->RemoveMember(LcfgPartyInfo->MemberId(i));
    for (int32_t k = 0; k < FPickedCount; ++k) LcfgPartyInfo->AddMember(FNewOrder[static_cast<size_t>(k)]);
    // The first member may now be another actor.
    if (LcfgParty) LcfgParty->RefreshSprite();
}

void TLcfSortWindow::Draw() {
    TLcfWindow::Draw();
    FNewOrderBox.Draw();
    FConfirmBox.Draw();
}

void TLcfSortWindow::Close() {
    TLcfWindow::Close();
    FNewOrderBox.Close();
    FConfirmBox.Close();
}

}  // namespace zolmar
