/*
 * Owns the eighteen database tables and loads, resets, saves and searches them. The tables live in
 * one function-local object to which the global references are bound, so a second TLcfDataBase
 * would share them and differ only in the file it remembers. Loading from a path reads the bytes,
 * resets the tables if the file differs from the last one, then checks the signature and reads the
 * chunks into the tables.
 */
#include "data/LD_DataBase.h"

#include <filesystem>

#include "data/DataFile.h"
#include "data/Lookup.h"
#include "startup/Globals.h"

namespace zolmar {

namespace {

// The tables, created in this order and freed at exit.
struct TTables {
    TLcfPlayer player;
    TLcfSkill skill;
    TLcfItem item;
    TLcfMonster monster;
    TLcfMonGroup monGroup;
    TLcfGround ground;
    TLcfAttrib attrib;
    TLcfStatus status;
    TLcfAnimation animation;
    TLcfChipSet chipSet;
    TLcfVocabulary vocabulary;
    TLcfSystem system;
    TLcfSwitch switches;
    TLcfVariable variables;
    TLcfCommonEvent commonEvent;
    TLcfJob job;
    TLcfAnimation2 animation2;
    TLcfBattle battle;
};

// Built on the first call, so the tables exist as soon as the first reference below is bound.
TTables& Tables() {
    static TTables tables;
    return tables;
}

// First runs inside ResetOnce, before the references below are bound, so it must take the tables
// from Tables(). Using LcfPlayer and the like here, or calling ResetOnce, would break that first
// run.
void ResetTables() {
    TTables& t = Tables();
    // Fifteen tables are lists and go back to one record; the other three are single records with
    // no count to set. A new list has to be added here too, or its old records would survive a
    // change of file.
    for (TCatalog* list : std::initializer_list<TCatalog*>{
             &t.player, &t.skill, &t.item, &t.monster, &t.monGroup, &t.ground, &t.attrib, &t.status, &t.animation,
             &t.chipSet, &t.switches, &t.variables, &t.commonEvent, &t.job, &t.animation2})
        list->SetCount(1);
    t.vocabulary.SetDefaults();
    t.system.SetDefaults();
    t.battle.SetDefaults();
}

TTables& ResetOnce() {
    // A local static is initialised once, so the first of the calls below does the reset and the
    // others just fetch the tables. Later resets go through ResetToDefaults.
    static const bool reset = (ResetTables(), true);
    (void)reset;
    return Tables();
}

}  // namespace

// These are bound in the order written, during start-up. The language does not fix that order
// between source files, so static initialisers elsewhere must not use them.
TLcfPlayer& LcfPlayer = ResetOnce().player;
TLcfSkill& LcfSkill = ResetOnce().skill;
TLcfItem& LcfItem = ResetOnce().item;
TLcfMonster& LcfMonster = ResetOnce().monster;
TLcfMonGroup& LcfMonGroup = ResetOnce().monGroup;
TLcfGround& LcfGround = ResetOnce().ground;
TLcfAttrib& LcfAttrib = ResetOnce().attrib;
TLcfStatus& LcfStatus = ResetOnce().status;
TLcfAnimation& LcfAnimation = ResetOnce().animation;
TLcfChipSet& LcfChipSet = ResetOnce().chipSet;
TLcfVocabulary& LcfVocabulary = ResetOnce().vocabulary;
TLcfSystem& LcfSystem = ResetOnce().system;
TLcfSwitch& LcfSwitch = ResetOnce().switches;
TLcfVariable& LcfVariable = ResetOnce().variables;
TLcfCommonEvent& LcfCommonEvent = ResetOnce().commonEvent;
TLcfBattle& LcfBattle = ResetOnce().battle;
TLcfJob& LcfJob = ResetOnce().job;
TLcfAnimation2& LcfAnimation2 = ResetOnce().animation2;
TLcfDataBase LcfDataBase;

// Each id leads straight to a global table, so this object holds no table data itself. Ids 26, 27,
// 28 and 31 have no case.
void TLcfDataBaseTables::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 11: d.Nested("LcfPlayer", LcfPlayer); break;
    case 12: d.Nested("LcfSkill", LcfSkill); break;
    case 13: d.Nested("LcfItem", LcfItem); break;
    case 14: d.Nested("LcfMonster", LcfMonster); break;
    case 15: d.Nested("LcfMonGroup", LcfMonGroup); break;
    case 16: d.Nested("LcfGround", LcfGround); break;
    case 17: d.Nested("LcfAttrib", LcfAttrib); break;
    case 18: d.Nested("LcfStatus", LcfStatus); break;
    case 19: d.Nested("LcfAnimation", LcfAnimation); break;
    case 20: d.Nested("LcfChipSet", LcfChipSet); break;
    case 21: d.Nested("LcfVocabulary", LcfVocabulary); break;
    case 22: d.Nested("LcfSystem", LcfSystem); break;
    case 23: d.Nested("LcfSwitch", LcfSwitch); break;
    case 24: d.Nested("LcfVariable", LcfVariable); break;
    case 25: d.Nested("LcfCommonEvent", LcfCommonEvent); break;
    case 29: d.Nested("LcfBattle", LcfBattle); break;
    case 30: d.Nested("LcfJob", LcfJob); break;
    case 32: d.Nested("LcfAnimation2", LcfAnimation2); break;
    }
}

void TLcfDataBase::ResetToDefaults() {
    ResetTables();
    FileSize = 0;
    FileTime = 0;
}

void TLcfDataBase::LoadFromFile(const std::string& path) {
    std::vector<uint8_t> bytes = ReadWholeFile(path);
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    // Serves only to compare for equality, so the low 32 bits of the tick count are kept:
    // 4294967301 becomes 5. If the time cannot be read it counts as 0 and the load goes on.
    const auto time = ec ? 0u : static_cast<uint32_t>(stamp.time_since_epoch().count());
    const auto size = static_cast<uint32_t>(bytes.size());
    // One difference is enough to count as another file. When both match, the chunks are read over
    // the tables as they stand.
    if (size != FileSize || time != FileTime) {
        // Must come before the two assignments because it sets both fields to 0. The other way
        // round, the next load of the same file would find a mismatch and reset again.
        ResetToDefaults();
        FileSize = size;
        FileTime = time;
    }
    LoadFromBytes(bytes);
}

void TLcfDataBase::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    // The stream is given the budget's address, so the budget is declared first and outlives it.
    TLoadBudget budget(bytes.size());
    TReadStream in(bytes, &budget);
    ReadSignature(in, DataBaseSignature);
    tables_.LoadChunks(in, true);
}

void TLcfDataBase::Load() { LoadFromFile(GameFilePath("ZOLMAR.ldb")); }

std::vector<uint8_t> TLcfDataBase::SaveToBytes() {
    TWriteStream out;
    // The signature goes first because LoadFromBytes reads it before any chunk.
    WriteVarString(out, DataBaseSignature);
    tables_.SaveChunks(out);
    return out.TakeBytes();
}

TLcfPlayerItem& TLcfDataBase::Actor(int32_t id) { return FindOrThrow(LcfPlayer, id, "Un script d'évènement fait référence à un héros qui n'existe pas."); }
TLcfJobItem& TLcfDataBase::Job(int32_t id) { return FindOrThrow(LcfJob, id, "Un script d'évènement fait référence à une classe qui n'existe pas."); }
TLcfSkillItem& TLcfDataBase::Skill(int32_t id) { return FindOrThrow(LcfSkill, id, "Un script d'évènement fait référence à une compétence qui n'existe pas."); }
TLcfItemItem& TLcfDataBase::Item(int32_t id) { return FindOrThrow(LcfItem, id, "Un script d'évènement fait référence à un objet qui n'existe pas."); }
TLcfMonsterItem& TLcfDataBase::Monster(int32_t id) { return FindOrThrow(LcfMonster, id, "Un script d'évènement fait référence à un monstre qui n'existe pas."); }
TLcfMonGroupItem& TLcfDataBase::Troop(int32_t id) {
    return FindOrThrow(LcfMonGroup, id, "Un script d'évènement fait référence à un groupe de monstres qui n'existe pas.");
}
// Battle placement looks up its grid here too, so this message can appear without an event script
// being involved.
TLcfGroundItem& TLcfDataBase::Terrain(int32_t id) { return FindOrThrow(LcfGround, id, "Un script d'évènement fait référence à un terrain qui n'existe pas."); }
TLcfAttribItem& TLcfDataBase::Attribute(int32_t id) { return FindOrThrow(LcfAttrib, id, "Un script d'évènement fait référence à un attribut qui n'existe pas."); }
TLcfStatusItem& TLcfDataBase::Condition(int32_t id) { return FindOrThrow(LcfStatus, id, "Un script d'évènement fait référence à un statut qui n'existe pas."); }
TLcfAnimationItem& TLcfDataBase::Animation(int32_t id) {
    return FindOrThrow(LcfAnimation, id, "Un script d'évènement fait référence à une animation de combat qui n'existe pas.");
}
TLcfChipSetItem& TLcfDataBase::ChipSet(int32_t id) { return FindOrThrow(LcfChipSet, id, "Un script d'évènement fait référence à un chipset qui n'existe pas."); }
// Uses the list's own lookup, which keeps the message in one place.
TLcfCommonEventItem& TLcfDataBase::CommonEvent(int32_t id) { return LcfCommonEvent.CommonEventByID(id); }
TLcfSwitchItem& TLcfDataBase::Switch(int32_t id) { return FindOrThrow(LcfSwitch, id, "Un script d'évènement fait référence à un interrupteur qui n'existe pas."); }
TLcfVariableItem& TLcfDataBase::Variable(int32_t id) {
    return FindOrThrow(LcfVariable, id, "Un script d'évènement fait référence à une variable qui n'existe pas.");
}
// Battle commands are a list inside the battle record, not a table of their own.
TLcfBattleCMDItem& TLcfDataBase::BattleCommand(int32_t id) {
    return FindOrThrow(LcfBattle.Commands, id, "Un script d'évènement fait référence à une commande de combat qui n'existe pas.");
}
TLcfAnimation2Item& TLcfDataBase::BattlerAnimationSet(int32_t id) {
    return FindOrThrow(LcfAnimation2, id, "Un script d'évènement fait référence à une animation de combat qui n'existe pas.");
}
// Searches only the set passed in, so an id has meaning only together with its set.
// WeaponAnimation works the same way.
TLcfBattleMyCharacterItem& TLcfDataBase::BattlePose(const TLcfAnimation2Item& set, int32_t id) {
    return FindOrThrow(set.Poses, id, "Un script d'évènement fait référence à une pose de combat qui n'existe pas.");
}
TLcfCBAWeaponItem& TLcfDataBase::WeaponAnimation(const TLcfAnimation2Item& set, int32_t id) {
    return FindOrThrow(set.Weapons, id, "Un script d'évènement fait référence à une animation d'arme qui n'existe pas.");
}

}  // namespace zolmar
