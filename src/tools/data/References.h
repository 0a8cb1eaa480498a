#pragma once
// What a field or a script parameter can refer to: a record of one of the
// game's tables, or a resource file in one of its folders.
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar::tools {

enum class TIdKind : uint8_t {
    Actor, Class, Skill, Item, Monster, Troop, Terrain, Condition, BattleAnimation, ChipSet,
    CommonEvent, Switch, Variable, BattleCommand, BattlerAnimationSet, Map,
    // An event of the map whose script names it; the numbers 10001 to 10005
    // (the party, the vehicles, the running event) are not events.
    MapEvent,
};

// "actor", "switch", ... as problems name them.
const char* IdKindName(TIdKind kind);
// Whether the record exists: the database's tables, the battle layout's
// commands, and the maps of the global map tree. Map events are not known
// here (false).
bool IdExists(TIdKind kind, int32_t id);

struct TResourceKind {
    const char* folder;
    const std::vector<std::string>* extensions;
};

extern const TResourceKind PictureFile;  // "Picture"
extern const TResourceKind MusicFile;
extern const TResourceKind SoundFile;
extern const TResourceKind MovieFile;
extern const TResourceKind FaceSetFile;
extern const TResourceKind CharSetFile;
extern const TResourceKind PanoramaFile;
extern const TResourceKind BackdropFile;
extern const TResourceKind SystemFile;

}  // namespace zolmar::tools
