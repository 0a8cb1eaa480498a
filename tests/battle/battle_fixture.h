#pragma once
// A small battle for the rules' tests: two actors in the party, a troop of
// monsters built from records the test shapes, two attributes (one
// physical, one magical) and a few conditions, all on a stage with no scene
// behind it. Hooks the test wants to watch are set on `stage_`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleStage.h"
#include "battle/LGD_Monster.h"
#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/MessagePool.h"

namespace zolmar::test {

enum : int32_t { PhysicalAttr = 1, MagicalAttr = 2 };
// Conditions: 1 death, 2 sleep (no action), 3 poison, 4 berserk (attacks enemies).
enum : int32_t { Death = 1, Sleep = 2, Poison = 3, Berserk = 4, ConditionCount = 4 };

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        oldSystem_ = LcfgSystem;
        oldParty_ = LcfgPartyInfo;
        oldPool_ = LcfMessagePool;
        LcfgSystem = &system_;
        LcfgPartyInfo = &party_;
        LcfMessagePool = &pool_;
        system_.SceneId = sceneBattle;
        platform::seedRandom(7);

        LcfPlayer.SetCount(2);
        for (int32_t id : {1, 2}) {
            TLcfPlayerItem& record = *LcfPlayer.Find(id);
            record.Name = id == 1 ? "Alia" : "Brom";
            SetActorCurves(record, 500, 50, 100, 40, 30, 20);
        }
        LcfAttrib.SetCount(2);
        LcfAttrib.Find(MagicalAttr)->AttribType = 1;
        LcfStatus.SetCount(ConditionCount);
        LcfStatus.Find(Sleep)->Restriction = TLcfStatusItem::NoAction;
        LcfStatus.Find(Berserk)->Restriction = TLcfStatusItem::AttacksEnemies;
        for (int32_t c = Sleep; c <= ConditionCount; ++c) LcfStatus.Find(c)->Priority = 50;
        LcfSkill.SetCount(4);
        LcfItem.SetCount(4);
        LcfMonster.SetCount(3);
        for (int32_t id = 1; id <= 3; ++id) LcfMonster.Find(id)->Name = "Monster" + std::to_string(id);
        LcfMonGroup.SetCount(1);

        actors_.Reset();
        stage_.Actors = {&actors_.Actor(1), &actors_.Actor(2)};
        stage_.Monsters = &monsters_;
        stage_.ShowMiss = [this](TLcfgUnitItem& unit) { misses_.push_back(&unit); };
        stage_.ShowLine = [this](const std::string& text) { lines_.push_back(text); };
    }

    void TearDown() override {
        LcfgSystem = oldSystem_;
        LcfgPartyInfo = oldParty_;
        LcfMessagePool = oldPool_;
        LcfDataBase.ResetToDefaults();
    }

    // Level-1 values of the six parameters (the curves stay flat).
    static void SetActorCurves(TLcfPlayerItem& record, int32_t hp, int32_t sp, int32_t attack, int32_t defense,
                               int32_t spirit, int32_t agility) {
        const int32_t values[6] = {hp, sp, attack, defense, spirit, agility};
        for (int32_t p = 0; p < 6; ++p)
            for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level)
                record.SetCurveValue(p, level, values[p]);
    }

    static TLcfMonsterItem& MonsterRecord(int32_t id) { return *LcfMonster.Find(id); }
    static TLcfSkillItem& Skill(int32_t id) { return *LcfSkill.Find(id); }
    static TLcfItemItem& Item(int32_t id) { return *LcfItem.Find(id); }
    static TLcfStatusItem& Condition(int32_t id) { return *LcfStatus.Find(id); }

    // Appends a monster of record `id` to the troop at full HP and SP.
    TLcfgMonsterItem& AddMonster(int32_t id) {
        TLcfgMonsterItem& monster = *monsters_.Add();
        monster.SetUpMonster(id);
        return monster;
    }

    TLcfgPlayerItem& Actor(int32_t id = 1) { return actors_.Actor(id); }

    // Puts actor `id` back at full HP with no conditions (the reset keeps the
    // curves' values).
    void Refresh(TLcfgUnitItem& unit) {
        unit.FConditions.clear();
        unit.FHp = unit.GetMaxHp();
        unit.FSp = unit.GetMaxSp();
        unit.FAction.Reset();
    }

    TLcfgSystem system_;
    TLcfgPartyInfo party_;
    TLcfMessagePool pool_;
    TLcfgPlayer actors_;
    TLcfgMonster monsters_;
    TBattleStage stage_;
    TBattleStageScope scope_{stage_};
    std::vector<TLcfgUnitItem*> misses_;
    std::vector<std::string> lines_;

private:
    TLcfgSystem* oldSystem_ = nullptr;
    TLcfgPartyInfo* oldParty_ = nullptr;
    TLcfMessagePool* oldPool_ = nullptr;
};

}  // namespace zolmar::test
