// The map as scripts change it: chipset, panorama, encounter rate and tiles.
#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "state/LGD_Map.h"

namespace zolmar {

namespace {

// Passes a script's changes on to the current map; with no map loaded the commands have no effect.
void Chipset(TCommand& c) {
    if (LcfgMap) LcfgMap->SetChipSet(c.Line.Param(0));
}

void Panorama(TCommand& c) {
    if (!LcfgMap) return;
    TLcfgMap& map = *LcfgMap;
    const TLcfEventScriptLine& l = c.Line;
    // Flags count as set for any value but 0. The scroll settings go in before the name, so that
    // they are in place when SetPanorama runs.
    map.SetPanoramaHScroll(l.Param(0) != 0);
    map.SetPanoramaVScroll(l.Param(1) != 0);
    map.SetPanoramaHAuto(l.Param(2) != 0);
    map.SetPanoramaHSpeed(l.Param(3));
    map.SetPanoramaVAuto(l.Param(4) != 0);
    map.SetPanoramaVSpeed(l.Param(5));
    map.SetPanorama(l.Text);
}

void EncounterRate(TCommand& c) {
    if (LcfgMap) LcfgMap->SetEncounterSteps(c.Line.Param(0));
}

void ReplaceTile(TCommand& c) {
    const int32_t layer = c.Line.Param(0);
    // Only layers 0 and 1 are passed on; a line with any other layer changes nothing.
    if (LcfgMap && (layer == 0 || layer == 1)) LcfgMap->ReplaceTile(layer, c.Line.Param(1), c.Line.Param(2));
}

}  // namespace

void RegisterMapCommands(TCommandTable& table) {
    table.Register(11710, Chipset);
    table.Register(11720, Panorama);
    table.Register(11740, EncounterRate);
    table.Register(11750, ReplaceTile);
}

}  // namespace zolmar
