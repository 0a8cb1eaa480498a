/*
 * Maps each kind of id to a display name and a catalog, and defines the resource folders with
 * their extensions. IdKindName and IdExists both go through TableOf, which uses the enum value as
 * an index.
 */
#include "tools/data/References.h"

#include <array>

#include "data/LD_DataBase.h"
#include "data/LD_MapTree.h"
#include "startup/Resource.h"

namespace zolmar::tools {

namespace {

struct TIdTable {
    const char* name;
    // A function instead of a pointer, so that LcfMapTree is read at each lookup. It changes while
    // the program runs and may be null.
    const TCatalog* (*list)();
};

// In the order of TIdKind.
const std::array<TIdTable, 17> IdTables = {{
    {"actor", []() -> const TCatalog* { return &LcfPlayer; }},
    {"class", []() -> const TCatalog* { return &LcfJob; }},
    {"skill", []() -> const TCatalog* { return &LcfSkill; }},
    {"item", []() -> const TCatalog* { return &LcfItem; }},
    {"monster", []() -> const TCatalog* { return &LcfMonster; }},
    {"troop", []() -> const TCatalog* { return &LcfMonGroup; }},
    {"terrain", []() -> const TCatalog* { return &LcfGround; }},
    {"condition", []() -> const TCatalog* { return &LcfStatus; }},
    {"battle animation", []() -> const TCatalog* { return &LcfAnimation; }},
    {"chipset", []() -> const TCatalog* { return &LcfChipSet; }},
    {"common event", []() -> const TCatalog* { return &LcfCommonEvent; }},
    {"switch", []() -> const TCatalog* { return &LcfSwitch; }},
    {"variable", []() -> const TCatalog* { return &LcfVariable; }},
    {"battle command", []() -> const TCatalog* { return &LcfBattle.Commands; }},
    {"battler animation set", []() -> const TCatalog* { return &LcfAnimation2; }},
    {"map", []() -> const TCatalog* { return LcfMapTree; }},
    {"event", []() -> const TCatalog* { return nullptr; }},
}};

// A new TIdKind needs a row at the same position here and a larger array size. at() throws for a
// kind beyond the table.
const TIdTable& TableOf(TIdKind kind) { return IdTables.at(static_cast<size_t>(kind)); }

}  // namespace

const char* IdKindName(TIdKind kind) { return TableOf(kind).name; }

bool IdExists(TIdKind kind, int32_t id) {
    const TCatalog* list = TableOf(kind).list();
    // The list is null for map events, and for maps while no global tree is set; both give false.
    return list && list->Find(id);
}

// These hold the addresses of the extension lists and not their contents, so they do not depend on
// the lists having been initialised first.
const TResourceKind PictureFile{"Picture", &PictureExtensions};
const TResourceKind MusicFile{"Music", &MusicExtensions};
const TResourceKind SoundFile{"Sound", &SoundExtensions};
const TResourceKind MovieFile{"Movie", &MovieExtensions};
const TResourceKind FaceSetFile{"FaceSet", &PictureExtensions};
const TResourceKind CharSetFile{"CharSet", &PictureExtensions};
const TResourceKind PanoramaFile{"Panorama", &PictureExtensions};
const TResourceKind BackdropFile{"Backdrop", &PictureExtensions};
const TResourceKind SystemFile{"System", &PictureExtensions};

}  // namespace zolmar::tools
