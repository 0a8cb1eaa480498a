#include "battle/BattleStatusWindow.h"

#include <cstdio>
#include <string>

#include "battle/BattlerMotion.h"
#include "battle/LGD_Unit.h"
#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "windows/BattleWindows.h"

namespace zolmar {
namespace {

constexpr int32_t HpTerm = 0x81, SpTerm = 0x82;

std::string Format(const char* format, int32_t value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void TLcfBattleStatusWindow::Rebuild(const std::vector<TLcfgUnitItem*>& party, int32_t layout, bool small, int32_t x) {
    layout_ = layout;
    small_ = small;
    const TWindowPlace at = battle_windows::StatusPlace(layout, small);
    Setup(x < 0 ? at.X : x, at.Y, at.Width, at.Height, false);
    TextTop = battle_windows::RowTop(small);
    LineHeight = battle_windows::RowPitch(small);
    ItemCount = static_cast<int32_t>(party.size());
    VisibleRows = ItemCount;
    Refresh();
    WriteStatus(party);
}

void TLcfBattleStatusWindow::WriteStatus(const std::vector<TLcfgUnitItem*>& party) {
    for (size_t i = 0; i < party.size(); ++i) {
        const TLcfgUnitItem& member = *party[i];
        const int32_t y = TextTop + static_cast<int32_t>(i) * LineHeight;
        DrawText(8, y, member.GetName(), 0, true);
        DrawText(84, y, member.GetConditionName(), member.GetConditionColor(), true);
        if (layout_ == 0) {
            DrawText(140, y, Format("%4d", member.FHp), member.GetHpColor(), true);
            continue;
        }
        DrawText(140, y, LcfVocabulary.Term(HpTerm), 1, true);
        DrawText(206, y, LcfVocabulary.Term(SpTerm), 1, true);
        DrawText(152, y, Format("%4d", member.FHp), member.GetHpColor(), true);
        DrawText(176, y, Format("/%4d", member.GetMaxHp()), 0, true);
        DrawText(218, y, Format("%3d", member.FSp), member.GetSpColor(), true);
    }
}

void TLcfBattleStatusWindow::DrawGauges(const std::vector<TLcfgUnitItem*>& party) {
    if (!IsOpen() || !LcfSystemGraphic || layout_ == 2) return;
    for (size_t i = 0; i < party.size(); ++i) {
        const int32_t y = Y + battle_windows::RowTop(small_) + static_cast<int32_t>(i) * battle_windows::RowPitch(small_);
        const int32_t fill = motion::GaugePixels(party[i]->FGauge);
        if (layout_ == 0) LcfSystemGraphic->DrawGauge(X + 176, y, 2, fill);
        else LcfSystemGraphic->DrawGaugeOverlay(X + 212, y, fill);
    }
}

}  // namespace zolmar
