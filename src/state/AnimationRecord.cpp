/*
 * Copies an animation record from the database into plain values and hands them to a renderer,
 * along with a callback that turns its sounds into game sound effects. Frames and their cells keep
 * the order of the record, and the timings follow as a flat list.
 */
#include "state/AnimationRecord.h"

#include "data/LD_DataBase.h"
#include "state/LGD_System.h"

namespace zolmar {

TAnimationData AnimationData(const TLcfAnimationItem& record) {
    TAnimationData data;
    data.SheetName = record.SheetName;
    data.LargeCells = record.LargeCells != 0;
    data.Scope = record.Scope;
    data.Position = record.Position;
    data.Frames.reserve(static_cast<size_t>(record.Frames.Count()));
    for (int32_t f = 0; f < record.Frames.Count(); ++f) {
        const TLcfAnimationCell& cells = record.Frames.Items(f)->Cells;
        // The reference stays valid while this frame is filled, because Frames grows only at the
        // next turn of the loop.
        std::vector<TAnimationCell>& frame = data.Frames.emplace_back();
        frame.reserve(static_cast<size_t>(cells.Count()));
        for (int32_t c = 0; c < cells.Count(); ++c) {
            const TLcfAnimationCellItem& cell = *cells.Items(c);
            // The values are matched by position, so this list must keep the member order of
            // TAnimationCell.
            frame.push_back({cell.Visible != 0, cell.CellIndex, cell.X, cell.Y, cell.Zoom, cell.Red, cell.Green,
                             cell.Blue, cell.Saturation, cell.Transparency});
        }
    }
    for (int32_t t = 0; t < record.Timings.Count(); ++t) {
        const TLcfAnimationTimingItem& timing = *record.Timings.Items(t);
        data.Timings.push_back({timing.Frame,
                                {timing.Sound.Name, timing.Sound.Volume, timing.Sound.Tempo, timing.Sound.Balance},
                                timing.FlashScope, timing.FlashRed, timing.FlashGreen, timing.FlashBlue,
                                timing.FlashPower, timing.ScreenShake});
    }
    return data;
}

void SetAnimationFromDatabase(TLcfAnimationGraphic& graphic, int32_t id, int32_t mirror, bool noTimings) {
    // The callback captures nothing, so it does not depend on this call still running.
    graphic.PlaySound = [](const TAnimationSound& sound) {
        TLcfSound effect;
        effect.Name = sound.Name;
        effect.Volume = sound.Volume;
        effect.Tempo = sound.Tempo;
        effect.Balance = sound.Balance;
        TLcfgSystem::PlaySoundEffect(effect);
    };
    graphic.SetAnimation(AnimationData(TLcfDataBase::Animation(id)), mirror, noTimings);
}

}  // namespace zolmar
