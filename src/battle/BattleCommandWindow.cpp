/*
 * Builds the list of commands shown for one actor and draws it row by row. OpenFor copies names
 * and colours into rows_ and sizes the window, and DrawItem later paints from those copies without
 * going back to the actor.
 */
#include "battle/BattleCommandWindow.h"

#include "battle/LGD_Player.h"
#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "windows/BattleWindows.h"

namespace zolmar {
namespace {

constexpr int32_t RowTerm = 0x77;
constexpr int32_t GreyColor = 3;

}  // namespace

void TLcfCommandWindow2::OpenFor(const TLcfgPlayerItem& actor, int32_t x, int32_t y, bool small, bool escapePossible) {
    Close();
    FActorId = actor.ID;
    rows_.clear();
    for (int32_t i = 0; i < TLcfgPlayerItem::CommandCount - 1; ++i) {
        const int32_t command = actor.GetBattleCommand(i);
        if (command <= 0) break;
        TRow row;
        if (const TLcfBattleCMDItem* record = LcfBattle.Commands.Find(command)) {
            row.Text = record->Name;
            if (record->CommandType == EscapeType && !escapePossible) row.Color = GreyColor;
        }
        // A command without a record still gets a row, empty, because the row number is handed
        // back to GetBattleCommand when the player decides; skipping it would shift the later rows
        // onto wrong commands.
        rows_.push_back(row);
    }
    rows_.push_back({LcfVocabulary.Term(RowTerm), 0});
    const TWindowPlace at = battle_windows::CommandPlace(x, y, small);
    Setup(at.X, at.Y, at.Width, at.Height, false);
    ItemCount = static_cast<int32_t>(rows_.size());
    Refresh();
}

void TLcfCommandWindow2::DrawItem(int x, int y, int item) {
    if (item < 0 || item >= static_cast<int>(rows_.size())) return;
    const TRow& row = rows_[static_cast<size_t>(item)];
    if (!row.Text.empty()) DrawText(x, y, row.Text, row.Color, false);
}

}  // namespace zolmar
