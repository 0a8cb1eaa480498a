/*
 * Fills and draws the main menu's windows for the party, item and skill targets, teleport
 * destinations and the end question. Each Build calls Setup and then writes text or sets the item
 * layout. The party windows write their text once, while the faces are drawn over the window on
 * every Draw. After HP, SP or a condition changes in the target chooser, RedrawMembers has to be
 * called, as Draw does not rewrite the rows. Windows that own side boxes pass Draw and Close on to
 * them.
 */
#include "scenes/MenuWindows.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_MapTree.h"
#include "data/LD_Skill.h"
#include "data/LD_Vocabulary.h"
#include "scenes/MenuText.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Teleport.h"

namespace zolmar {

namespace {

constexpr int32_t kLevelTerm = 0x80, kHpTerm = 0x81, kSpTerm = 0x82, kCostTerm = 0x83, kCountTerm = 0x5C;
constexpr int32_t kEndQuestionTerm = 0x97, kYesTerm = 0x98, kNoTerm = 0x99;
constexpr int32_t kMemberRow = 58;

using menu::Format;

// Six pixels a byte and 8 of margin at each side: a 4-byte term gives 40. The cap at 4096 bytes
// keeps the product far inside int32_t.
int32_t TextWidth(const std::string& text) { return 6 * static_cast<int32_t>(std::min<size_t>(text.size(), 4096)) + 16; }

// A member's rows in a party window: rows of 58 pixels, items 48 high
// starting 8 down, none scrolled.
void LayOutMembers(TLcfWindow& window, int32_t leftMargin, int32_t itemWidth) {
    window.LeftMargin = leftMargin;
    window.ItemWidth = itemWidth;
    window.ItemHeight = 48;
    window.RowHeight = kMemberRow;
    window.TopMargin = 8;
    window.VisibleRows = window.ItemCount = menu::MemberCount();
}

}  // namespace

// ---- the party status panel

void TLcfMenuStatusWindow1::Build() {
    Setup(88, 0, 232, 240, false);
    for (int32_t i = 0; i < menu::MemberCount(); ++i) {
        const TLcfgPlayerItem* actor = menu::Member(i);
        // A member with no actor leaves its row blank; the rows after it keep their places, since
        // y comes from i.
        if (!actor) continue;
        const int y = kMemberRow * i;
        DrawText(64, y + 8, actor->GetName(), 0, true);
        DrawText(152, y + 8, actor->GetTitle(), 0, true);
        DrawText(64, y + 24, LcfVocabulary.Term(kLevelTerm), 1, true);
        DrawText(76, y + 24, Format("%2d", actor->GetLevel()), 0, true);
        DrawText(106, y + 24, actor->GetConditionName(), actor->GetConditionColor(), true);
        DrawText(158, y + 24, LcfVocabulary.Term(kHpTerm), 1, true);
        DrawText(158, y + 40, LcfVocabulary.Term(kSpTerm), 1, true);
        DrawText(170, y + 24, Format("%4d", actor->FHp), actor->GetHpColor(), true);
        DrawText(170, y + 40, Format("%4d", actor->FSp), actor->GetSpColor(), true);
        // At six pixels a character the four digits from 170 end at 194, where the slash begins.
        DrawText(194, y + 24, Format("/%4d", actor->GetMaxHp()), 0, true);
        DrawText(194, y + 40, Format("/%4d", actor->GetMaxSp()), 0, true);
        DrawText(64, y + 40, menu::ExperienceText(*actor), 0, true);
    }
    LayOutMembers(*this, 64, 160);
}

void TLcfMenuStatusWindow1::Draw() {
    TLcfWindow::Draw();
    if (!IsOpen() || !LcfgPartyInfo) return;
    for (int32_t i = 0; i < menu::MemberCount(); ++i) {
        const TLcfgPlayerItem* actor = menu::Member(i);
        // Actors whose FRow is not 0 have their face 8 pixels further right, at 12 instead of 4; a
        // missing actor counts as row 0.
        const int x = X + (actor && actor->FRow != 0 ? 12 : 4);
        LcfgPartyInfo->DrawMemberFace(i, x, Y + kMemberRow * i + 8);
    }
}

// ---- the target chooser

void TLcfMenuStatusWindow2::Build(TTargetCursor cursor, int32_t fixedRow) {
    Setup(136, 0, 184, 240, false);
    FNameBox.Setup(0, 0, 136, 32, false);
    FCountBox.Setup(0, 32, 136, 32, false);
    WriteMembers();
    LayOutMembers(*this, 64, 112);
    // Kept before the cursor modes overwrite ItemCount, which LayOutMembers set to the number of
    // members.
    const int32_t members = ItemCount;
    if (cursor == TTargetCursor::WholeParty) {
        ItemCount = VisibleRows = std::min(members, 1);
        // One tall item spans all rows: three members give 58 * 3 - 10 = 164, from 8 down to 172,
        // where the third 48-pixel item would end. An empty party would give -10, held to 0.
        ItemHeight = std::max(kMemberRow * members - 10, 0);
    } else if (cursor == TTargetCursor::FixedRow) {
        ItemCount = VisibleRows = std::min(members, 1);
        // The single item moves to the member's row by its top margin, so Index does not tell
        // which member it is: row 2 gives 58 * 2 + 8 = 124. A fixedRow outside the party is held
        // to the nearest member.
        TopMargin = kMemberRow * std::clamp(fixedRow, 0, std::max(members - 1, 0)) + 8;
    }
    SetInputEnabled(true);
}

void TLcfMenuStatusWindow2::WriteMembers() {
    for (int32_t i = 0; i < menu::MemberCount(); ++i) {
        const TLcfgPlayerItem* actor = menu::Member(i);
        if (!actor) continue;
        const int y = kMemberRow * i;
        DrawText(64, y + 8, actor->GetName(), 0, true);
        DrawText(64, y + 24, LcfVocabulary.Term(kLevelTerm), 1, true);
        DrawText(76, y + 24, Format("%2d", actor->GetLevel()), 0, true);
        DrawText(110, y + 24, LcfVocabulary.Term(kHpTerm), 1, true);
        DrawText(110, y + 40, LcfVocabulary.Term(kSpTerm), 1, true);
        DrawText(64, y + 40, actor->GetConditionName(), actor->GetConditionColor(), true);
        DrawText(122, y + 24, Format("%4d", actor->FHp), actor->GetHpColor(), true);
        DrawText(128, y + 40, Format("%3d", actor->FSp), actor->GetSpColor(), true);
        DrawText(146, y + 24, Format("/%4d", actor->GetMaxHp()), 0, true);
        DrawText(146, y + 40, Format("/%4d", actor->GetMaxSp()), 0, true);
    }
}

void TLcfMenuStatusWindow2::RedrawMembers() {
    if (!IsOpen()) return;
    // The rows are written over a clean skin; the cursor is drawn again on top.
    Surface.Draw(0, 0, Skin.BoundsRect(), Skin);
    // The old text has to go before WriteMembers, or a changed figure, such as 98 after 120, would
    // be mixed with the old one.
    Contents.FillRect(Contents.BoundsRect(), 0);
    WriteMembers();
    DrawItemCursor(Index, true);
}

void TLcfMenuStatusWindow2::ShowItem(int32_t itemId) {
    FNameBox.Refresh();
    FCountBox.Refresh();
    if (const TLcfItemItem* item = LcfItem.Find(itemId)) FNameBox.DrawText(8, 8, item->Name, 0, true);
    FCountBox.DrawText(8, 8, LcfVocabulary.Term(kCountTerm), 1, true);
    const int32_t count = LcfgPartyInfo ? LcfgPartyInfo->OwnedCount(itemId) : 0;
    FCountBox.DrawText(116, 8, Format("%2d", count), 0, true);
}

void TLcfMenuStatusWindow2::ShowSkill(int32_t skillId, int32_t actorId) {
    FNameBox.Refresh();
    FCountBox.Refresh();
    const TLcfSkillItem* skill = LcfSkill.Find(skillId);
    const TLcfgPlayerItem* actor = LcfgPlayer ? LcfgPlayer->Find(actorId) : nullptr;
    if (!skill) return;
    FNameBox.DrawText(8, 8, skill->Name, 0, true);
    FCountBox.DrawText(8, 8, LcfVocabulary.Term(kCostTerm), 1, true);
    // The actor's own cost where the actor is found, since it may differ from the skill's;
    // otherwise the skill's plain SpCost.
    const int32_t cost = actor ? actor->GetSkillSpCost(*skill) : skill->SpCost;
    // A percentage cost of 100 or more takes three places, a smaller one two;
    // either way the number ends at the same column.
    if (skill->SpCostIsPercent && skill->SpCostPercent > 99) FCountBox.DrawText(104, 8, Format("%3d", cost), 0, true);
    else if (skill->SpCostIsPercent) FCountBox.DrawText(110, 8, Format("%2d", cost), 0, true);
    else FCountBox.DrawText(110, 8, Format("%3d", cost), 0, true);
}

void TLcfMenuStatusWindow2::Draw() {
    FNameBox.Draw();
    FCountBox.Draw();
    TLcfWindow::Draw();
    if (!IsOpen() || !LcfgPartyInfo) return;
    for (int32_t i = 0; i < menu::MemberCount(); ++i) LcfgPartyInfo->DrawMemberFace(i, X + 8, Y + kMemberRow * i + 8);
}

void TLcfMenuStatusWindow2::Close() {
    TLcfWindow::Close();
    FNameBox.Close();
    FCountBox.Close();
}

// ---- teleport destinations

void TLcfTeleportWindow::Build() {
    Columns = 2;
    Setup(0, 160, 320, 80, false);
    // Entry 0 is the escape point and is not offered: a list of 5 entries gives 4 items, and an
    // empty list is held at 0 instead of -1.
    ItemCount = LcfgTeleport ? std::max(LcfgTeleport->Count() - 1, 0) : 0;
    SetInputEnabled(true);
    Refresh();
}

int32_t TLcfTeleportWindow::CurrentDestination() const {
    if (!LcfgTeleport || Index < 0 || Index >= ItemCount) return 0;
    // Item 0 of the window is list entry 1, so 0 is free to mean no destination.
    return Index + 1;
}

void TLcfTeleportWindow::DrawItem(int x, int y, int item) {
    if (!LcfgTeleport || item < 0 || item + 1 >= LcfgTeleport->Count()) return;
    const TLcfgTeleportItem* entry = LcfgTeleport->Items(item + 1);
    const TLcfMapTreeItem* map = entry && LcfMapTree ? LcfMapTree->Find(entry->FTeleportMap) : nullptr;
    if (map) DrawText(x, y, map->Name, 0, false);
}

// ---- the end question

void TLcfEndWindow::Build() {
    const std::string& question = LcfVocabulary.Term(kEndQuestionTerm);
    const std::string& yes = LcfVocabulary.Term(kYesTerm);
    const std::string& no = LcfVocabulary.Term(kNoTerm);
    // A term wider than the screen gives a negative x: the window is clipped.
    const int32_t questionWidth = TextWidth(question);
    // Centred on the 320-pixel screen: a question of 20 bytes is 136 wide and starts at 92.
    FQuestionBox.Setup(160 - questionWidth / 2, 72, questionWidth, 32, false);
    FQuestionBox.DrawText(8, 8, question, 0, true);
    const int32_t choiceWidth = std::max(TextWidth(yes), TextWidth(no));
    Setup(160 - choiceWidth / 2, 120, choiceWidth, 48, false);
    // Yes has to be the first row, because YesChosen tests for Index 0.
    DrawText(8, 8, yes, 0, true);
    DrawText(8, 24, no, 0, true);
    SetInputEnabled(true);
}

void TLcfEndWindow::Draw() {
    FQuestionBox.Draw();
    TLcfWindow::Draw();
}

void TLcfEndWindow::Close() {
    TLcfWindow::Close();
    FQuestionBox.Close();
}

}  // namespace zolmar
