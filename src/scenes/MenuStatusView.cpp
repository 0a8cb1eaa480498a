/*
 * Shows one actor's full status in four windows: the main one with name, class, title and
 * condition, and three beside it for HP, SP and experience, the four values and the equipment.
 * SetupFor stores the actor id, opens the windows and fills them; the side windows reach the actor
 * through their owner. Text is written on refresh only, so a later change to the actor needs a
 * Refresh of each window concerned, whereas the face is drawn anew on each Draw.
 */
#include "scenes/MenuStatusView.h"

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Job.h"
#include "data/LD_Vocabulary.h"
#include "scenes/MenuText.h"
#include "state/LGD_PartyInfo.h"

namespace zolmar {

namespace {

constexpr int32_t kLevelTerm = 0x7B, kHpTerm = 0x7C, kSpTerm = 0x7D, kExpTerm = 0x7F, kFirstValueTerm = 0x84;

using menu::Format;

}  // namespace

void TLcfStatusViewHpWindow::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = FOwner.Actor();
    if (!IsOpen() || !actor) return;
    DrawText(8, 8, LcfVocabulary.Term(kHpTerm), 1, true);
    DrawText(8, 24, LcfVocabulary.Term(kSpTerm), 1, true);
    DrawText(8, 40, LcfVocabulary.Term(kExpTerm), 1, true);
    // Four digits from 74 end at 98, where the slash and the maximum begin.
    DrawText(74, 8, Format("%4d", actor->FHp), actor->GetHpColor(), true);
    DrawText(74, 24, Format("%4d", actor->FSp), actor->GetSpColor(), true);
    DrawText(98, 8, Format("/%7d", actor->GetMaxHp()), 0, true);
    DrawText(98, 24, Format("/%7d", actor->GetMaxSp()), 0, true);
    DrawText(56, 40, menu::ExperienceText(*actor), 0, true);
}

void TLcfStatusViewAbirityWindow::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = FOwner.Actor();
    if (!IsOpen() || !actor) return;
    // The order has to match the vocabulary terms, which run from 0x84 to 0x87.
    const int32_t values[4] = {actor->GetAttack(), actor->GetDefense(), actor->GetSpirit(), actor->GetAgility()};
    for (int k = 0; k < 4; ++k) {
        DrawText(8, 8 + 16 * k, LcfVocabulary.Term(kFirstValueTerm + k), 1, true);
        DrawText(74, 8 + 16 * k, Format("%4d", values[k]), 0, true);
    }
}

void TLcfStatusViewEquipWindow::Refresh() {
    TLcfWindow::Refresh();
    if (const TLcfgPlayerItem* actor = FOwner.Actor(); IsOpen() && actor) menu::WriteEquipmentSlots(*this, *actor);
}

TLcfStatusViewWindow::TLcfStatusViewWindow() : FHpWindow(*this), FAbilityWindow(*this), FEquipmentWindow(*this) {}

// Null when the actor list is absent or lacks the id; the windows then get no text.
TLcfgPlayerItem* TLcfStatusViewWindow::Actor() const { return LcfgPlayer ? LcfgPlayer->Find(FActorId) : nullptr; }

void TLcfStatusViewWindow::SetupFor(int32_t actorId) {
    FActorId = actorId;
    Setup(0, 0, 124, 208, false);
    // The side windows stack to 64 + 80 + 96 = 240 in height, and 124 + 196 = 320 is the full
    // width.
    FHpWindow.Setup(124, 0, 196, 64, false);
    FAbilityWindow.Setup(124, 64, 196, 80, false);
    FEquipmentWindow.Setup(124, 144, 196, 96, false);
    Refresh();
    FHpWindow.Refresh();
    FAbilityWindow.Refresh();
    FEquipmentWindow.Refresh();
}

void TLcfStatusViewWindow::Refresh() {
    TLcfWindow::Refresh();
    const TLcfgPlayerItem* actor = Actor();
    if (!IsOpen() || !actor) return;
    DrawText(92, 8, actor->FRow != 0 ? "Fond" : "Avt", 0, true);
    DrawText(8, 56, "Nom", 1, true);
    DrawText(44, 72, actor->GetName(), 0, true);
    DrawText(8, 88, "Classe", 1, true);
    // With class id 0, or an id the database lacks, the line under the label stays empty.
    if (actor->GetClassId() > 0)
        if (const TLcfJobItem* job = LcfJob.Find(actor->GetClassId())) DrawText(44, 104, job->Name, 0, true);
    DrawText(8, 120, "Grade", 1, true);
    DrawText(44, 136, actor->GetTitle(), 0, true);
    DrawText(8, 152, "Statut", 1, true);
    DrawText(44, 168, actor->GetConditionName(), actor->GetConditionColor(), true);
    DrawText(8, 184, LcfVocabulary.Term(kLevelTerm), 1, true);
    DrawText(74, 184, Format("%2d", actor->GetLevel()), 0, true);
}

void TLcfStatusViewWindow::Draw() {
    TLcfWindow::Draw();
    FHpWindow.Draw();
    FAbilityWindow.Draw();
    FEquipmentWindow.Draw();
    // The face is drawn apart from the window contents, so it needs its own open check.
    // DrawMemberFace takes a party position, hence the search by id; an actor outside the party
    // shows no face.
    if (!IsOpen() || !LcfgPartyInfo) return;
    for (int32_t i = 0; i < menu::MemberCount(); ++i)
        if (LcfgPartyInfo->MemberId(i) == FActorId) LcfgPartyInfo->DrawMemberFace(i, X + 8, Y + 8);
}

void TLcfStatusViewWindow::Close() {
    TLcfWindow::Close();
    FHpWindow.Close();
    FAbilityWindow.Close();
    FEquipmentWindow.Close();
}

}  // namespace zolmar
