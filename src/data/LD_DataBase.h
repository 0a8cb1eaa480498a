#pragma once
// The database file, ZOLMAR.ldb, and its eighteen tables, one global each.
// The tables are read-only once loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"

namespace zolmar {

class TLcfDataBase;

extern TLcfPlayer& LcfPlayer;
extern TLcfSkill& LcfSkill;
extern TLcfItem& LcfItem;
extern TLcfMonster& LcfMonster;
extern TLcfMonGroup& LcfMonGroup;
extern TLcfGround& LcfGround;
extern TLcfAttrib& LcfAttrib;
extern TLcfStatus& LcfStatus;
extern TLcfAnimation& LcfAnimation;
extern TLcfChipSet& LcfChipSet;
extern TLcfVocabulary& LcfVocabulary;
extern TLcfSystem& LcfSystem;
extern TLcfSwitch& LcfSwitch;
extern TLcfVariable& LcfVariable;
extern TLcfCommonEvent& LcfCommonEvent;
extern TLcfBattle& LcfBattle;
extern TLcfJob& LcfJob;
extern TLcfAnimation2& LcfAnimation2;
extern TLcfDataBase LcfDataBase;

// The top level of the database file: chunks that follow each other to the
// end of the file, with no closing 0. Chunk ids the table does not name are
// skipped.
class TLcfDataBaseTables : public TCatalogBaseItem {
public:
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
};

class TLcfDataBase {
public:
    // Every list with one record of id 1 at its defaults; the single records
    // at their defaults; no file remembered.
    void ResetToDefaults();
    // Tables the file does not hold keep their contents when the file is the
    // one loaded last, unchanged in size and time stamp.
    void LoadFromFile(const std::string& path);
    // Parses a whole database held in memory (tables are not reset first).
    void LoadFromBytes(const std::vector<uint8_t>& bytes);
    // GameFolder + "ZOLMAR.ldb".
    void Load();
    // Signature and top-level chunks, every table written.
    std::vector<uint8_t> SaveToBytes();

    uint32_t FileSize = 0;
    uint32_t FileTime = 0;

    // Checked lookups: the record with that id, or a plain error naming what
    // is missing.
    static TLcfPlayerItem& Actor(int32_t id);
    static TLcfJobItem& Job(int32_t id);
    static TLcfSkillItem& Skill(int32_t id);
    static TLcfItemItem& Item(int32_t id);
    static TLcfMonsterItem& Monster(int32_t id);
    static TLcfMonGroupItem& Troop(int32_t id);
    static TLcfGroundItem& Terrain(int32_t id);
    static TLcfAttribItem& Attribute(int32_t id);
    static TLcfStatusItem& Condition(int32_t id);
    static TLcfAnimationItem& Animation(int32_t id);
    static TLcfChipSetItem& ChipSet(int32_t id);
    static TLcfCommonEventItem& CommonEvent(int32_t id);
    static TLcfSwitchItem& Switch(int32_t id);
    static TLcfVariableItem& Variable(int32_t id);
    static TLcfBattleCMDItem& BattleCommand(int32_t id);
    static TLcfAnimation2Item& BattlerAnimationSet(int32_t id);
    static TLcfBattleMyCharacterItem& BattlePose(const TLcfAnimation2Item& set, int32_t id);
    static TLcfCBAWeaponItem& WeaponAnimation(const TLcfAnimation2Item& set, int32_t id);

private:
    TLcfDataBaseTables tables_;
};

}  // namespace zolmar
