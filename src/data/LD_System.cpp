/*
 * Sets the defaults of the game-wide settings and of the battle test's party members, and maps
 * field ids to members. In TLcfSystem, runs of consecutive ids are looked up by their offset in
 * small tables, and the remaining ids go through a switch. The starting party and the menu
 * commands stay in packed form, as bytes with a separate count, and are decoded entry by entry
 * through Table16At each time they are asked for.
 */
#include "data/LD_System.h"

namespace zolmar {

// Reads one 16-bit entry, low byte first: the bytes 44, 1 give 44 + 256 = 300. Out of range gives
// 0, which a caller can't tell from a stored 0.
int32_t Table16At(const std::vector<uint8_t>& bytes, int32_t count, int32_t index) {
    // The count is a field of its own and may promise more than the bytes hold, so both limit the
    // index. With count 4 but only two bytes, index 1 would need 4 bytes and gives 0. The test for
    // a negative index comes first, ahead of the cast to an unsigned type.
    if (index < 0 || index >= count || static_cast<size_t>(index) * 2 + 2 > bytes.size()) return 0;
    const size_t at = static_cast<size_t>(index) * 2;
    return static_cast<int32_t>(bytes[at] | (bytes[at + 1] << 8));
}

void TLcfTestPlayerItem::SetDefaults() {
    ActorID = 1;
    Level = 1;
    for (int32_t& id : Equipment) id = 0;
}

void TLcfTestPlayerItem::GetField(int32_t id, TCatalogVarData& d, bool) {
    static const char* const names[5] = {"Equipment[0]", "Equipment[1]", "Equipment[2]", "Equipment[3]",
                                         "Equipment[4]"};
    switch (id) {
    case 1: d.Integer("ActorID", ActorID, 1); break;
    case 2: d.Integer("Level", Level, 1); break;
    case 11: case 12: case 13: case 14: case 15:
        // Ids 11 to 15 are slots 0 to 4, so id 13 fills Equipment[2].
        d.Integer(names[id - 11], Equipment[id - 11], 0);
        break;
    }
}

void TLcfTestPlayerItem::LoadFromStream(TReadStream& in) {
    TCatalogItem::LoadFromStream(in);
    // Cuts the loaded item ids to 16 bits, so 65537 becomes 1 and -1 becomes 65535. This has to
    // follow the base call, which reads them; values assigned later are not cut.
    for (int32_t& id : Equipment) id &= 0xFFFF;
}

int32_t TLcfTestPlayerItem::EquipmentAt(int32_t slot) const { return slot >= 0 && slot < 5 ? Equipment[slot] : 0; }

void TLcfSystem::SetDefaults() {
    FormatNumber = 2000;
    for (int v = 0; v < VehicleCount; ++v) {
        VehicleSheet[v].clear();
        VehicleIndex[v] = 0;
        VehicleMusic[v].SetDefaults();
    }
    TitlePicture.clear();
    GameOverPicture.clear();
    SystemGraphic.clear();
    SystemGraphic2.clear();
    InitialPartySize = 1;
    // One entry, actor 1, in two bytes. It goes with the InitialPartySize of 1 above: a longer
    // list needs both changed.
    InitialParty = {1, 0};
    MenuCommandCount = 1;
    // One entry with the value 0, matching the count of 1.
    MenuCommands = {0, 0};
    // Goes through pointers so that the members themselves are reset, not copies. Each ends up
    // with the name "(OFF)", as do the sounds below.
    for (TLcfMusic* music : {&TitleMusic, &BattleMusic, &VictoryMusic, &InnMusic, &GameOverMusic}) music->SetDefaults();
    for (TLcfSound* sound : {&CursorSound, &DecisionSound, &CancelSound, &BuzzerSound, &BattleStartSound, &EscapeSound,
                             &MonsterActionSound, &MonsterDamageSound, &ActorDamageSound, &EvasionSound,
                             &MonsterDefeatSound, &ItemSound})
        sound->SetDefaults();
    for (uint8_t& t : Transition) t = 0;
    WallpaperMode = 0;
    FontChoice = 0;
    // The editor values, here and below, are passed to GetField without a name. Those that start
    // at 1 need the same 1 there as default.
    editor81_ = 1;
    editor82_ = 1;
    BattleTestBackdrop.clear();
    TestPlayers.Clear();
    SaveCount = 0;
    editor94_ = 1;
    editor95_ = 0;
    editor96_ = 0;
    EquipByClass = 0;
    editor98_ = 0;
    UseFrame = 0;
    FrameGraphic.clear();
    UseRows = 0;
}

void TLcfSystem::GetField(int32_t id, TCatalogVarData& d, bool) {
    // The labels count vehicles from 1 and the arrays from 0: id 12 is labelled "VehicleSheet[2]"
    // and fills entry 1.
    static const char* const vehicleSheets[] = {"VehicleSheet[1]", "VehicleSheet[2]", "VehicleSheet[3]"};
    static const char* const vehicleIndexes[] = {"VehicleIndex[1]", "VehicleIndex[2]", "VehicleIndex[3]"};
    static const char* const vehicleMusic[] = {"VehicleMusic[1]", "VehicleMusic[2]", "VehicleMusic[3]"};
    static const char* const transitions[] = {"Transition[0]", "Transition[1]", "Transition[2]",
                                              "Transition[3]", "Transition[4]", "Transition[5]"};
    // Pairs a label with a pointer to member, so that one static table serves every TLcfSystem
    // object.
    struct SoundSlot {
        const char* name;
        TLcfSound TLcfSystem::*sound;
    };
    // The position is the id minus 41, so the order is part of the format: id 45 is position 4,
    // BattleStartSound. Moving an entry would load one sound into another's member.
    static const SoundSlot sounds[] = {
        {"CursorSound", &TLcfSystem::CursorSound},
        {"DecisionSound", &TLcfSystem::DecisionSound},
        {"CancelSound", &TLcfSystem::CancelSound},
        {"BuzzerSound", &TLcfSystem::BuzzerSound},
        {"BattleStartSound", &TLcfSystem::BattleStartSound},
        {"EscapeSound", &TLcfSystem::EscapeSound},
        {"MonsterActionSound", &TLcfSystem::MonsterActionSound},
        {"MonsterDamageSound", &TLcfSystem::MonsterDamageSound},
        {"ActorDamageSound", &TLcfSystem::ActorDamageSound},
        {"EvasionSound", &TLcfSystem::EvasionSound},
        {"MonsterDefeatSound", &TLcfSystem::MonsterDefeatSound},
        {"ItemSound", &TLcfSystem::ItemSound},
    };
    // An id in one of these ranges returns before the switch, so a case for it there would have no
    // effect.
    if (id >= 11 && id <= 13) return d.String(vehicleSheets[id - 11], VehicleSheet[id - 11], true);
    if (id >= 14 && id <= 16) return d.Integer(vehicleIndexes[id - 14], VehicleIndex[id - 14], 0);
    if (id >= 35 && id <= 37) return d.Nested(vehicleMusic[id - 35], VehicleMusic[id - 35]);
    if (id >= 41 && id <= 52) return d.Nested(sounds[id - 41].name, this->*sounds[id - 41].sound);
    // Each transition is a single raw byte with no default argument; its starting 0 comes from
    // SetDefaults.
    if (id >= 61 && id <= 66) return d.InlineBytes(transitions[id - 61], &Transition[id - 61], 1);
    switch (id) {
    case 10: d.Integer("FormatNumber", FormatNumber, 2000); break;
    case 17: d.String("TitlePicture", TitlePicture, true); break;
    case 18: d.String("GameOverPicture", GameOverPicture, true); break;
    case 19: d.String("SystemGraphic", SystemGraphic, true); break;
    case 20: d.String("SystemGraphic2", SystemGraphic2, true); break;
    case 21: d.Integer("InitialPartySize", InitialPartySize, 1); break;
    case 22: d.HeapBytes("InitialParty", InitialParty); break;
    case 26: d.Integer("MenuCommandCount", MenuCommandCount, 1); break;
    case 27: d.HeapBytes("MenuCommands", MenuCommands); break;
    case 31: d.Nested("TitleMusic", TitleMusic); break;
    case 32: d.Nested("BattleMusic", BattleMusic); break;
    case 33: d.Nested("VictoryMusic", VictoryMusic); break;
    case 34: d.Nested("InnMusic", InnMusic); break;
    // Stands apart from the other music at 31 to 34, because 35 to 37 belong to the vehicles.
    case 38: d.Nested("GameOverMusic", GameOverMusic); break;
    case 71: d.Integer("WallpaperMode", WallpaperMode, 0); break;
    case 72: d.Integer("FontChoice", FontChoice, 0); break;
    case 81: d.Integer(nullptr, editor81_, 1); break;
    // Handled as a raw byte, unlike its Integer neighbours, so its 1 comes from SetDefaults alone.
    case 82: d.InlineBytes(nullptr, &editor82_, 1); break;
    case 84: d.String("BattleTestBackdrop", BattleTestBackdrop, true); break;
    case 85: d.Nested("TestPlayers", TestPlayers); break;
    case 91: d.Integer("SaveCount", SaveCount, 0); break;
    case 94: d.Integer(nullptr, editor94_, 1); break;
    case 95: d.Integer(nullptr, editor95_, 0); break;
    case 96: d.Integer(nullptr, editor96_, 0); break;
    case 97: d.Integer("EquipByClass", EquipByClass, 0); break;
    case 98: d.Integer(nullptr, editor98_, 0); break;
    case 99: d.Integer("UseFrame", UseFrame, 0); break;
    case 100: d.String("FrameGraphic", FrameGraphic, true); break;
    case 101: d.Byte("UseRows", UseRows, 0); break;
    }
}

// Gives 0 for an index outside the party, or for one the stored bytes don't reach.
int32_t TLcfSystem::InitialPartyActor(int32_t index) const { return Table16At(InitialParty, InitialPartySize, index); }

int32_t TLcfSystem::MenuCommand(int32_t index) const { return Table16At(MenuCommands, MenuCommandCount, index); }

}  // namespace zolmar
