/*
 * Fills the shared database with known records before each test and puts private system, party and
 * message pool objects in place of the global ones. The order matters: the old pointers are saved
 * first, tables are sized before their records are looked up, and the actors are reset once the
 * records are complete. Tests then shape single records through the helpers and read messages back
 * from the pool. Teardown returns the old pointers and clears the database, so nothing carries
 * over to the next test.
 */
#pragma once
// A small database for the actors' tests: two actors, a class, skills,
// items of every slot and conditions, rebuilt for every test, with the
// system state and the message pool the actors write to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/MessagePool.h"

namespace zolmar::test {

// Item numbers of the fixture.
enum : int32_t {
    // ItemCount must equal the highest item number, because it sizes the item table; a new item
    // has to raise it too.
    Sword = 1, GreatSword = 2, CursedAxe = 3, Shield = 4, Mail = 5, Helm = 6, Ring = 7, HalfCostRing = 8,
    Dagger = 9, ItemCount = 9,
};

class ActorTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before touching records, as the reset
    // would wipe earlier changes.
    void SetUp() override {
        LcfDataBase.ResetToDefaults();
        oldSystem_ = LcfgSystem;
        oldPool_ = LcfMessagePool;
        oldParty_ = LcfgPartyInfo;
        LcfgSystem = &system_;
        LcfgPartyInfo = &party_;
        LcfMessagePool = &pool_;
        // Tests begin outside battle; those about battle or menu rules set the scene themselves.
        system_.SceneId = sceneField;

        LcfPlayer.SetCount(2);
        for (int32_t id : {1, 2}) {
            TLcfPlayerItem& actor = *LcfPlayer.Find(id);
            actor.Name = id == 1 ? "Alia" : "Brom";
            actor.Title = "Knight";
            actor.CharSheetName = "Hero";
            actor.FaceSheetName = "Faces";
            SetCurve(actor, 0, 100, 10);  // max HP 100 + 10 per level
            SetCurve(actor, 1, 20, 2);
            // The remaining four parameters start at 20, 30, 40 and 50 and grow by 1 per level, so
            // a mixed-up parameter shows in the result.
            for (int32_t p = 2; p <= 5; ++p) SetCurve(actor, p, 10 * p, 1);
            actor.ExpBase = 30;
            actor.ExpExtra = 20;
            actor.ExpCorrection = 0;
        }
        LcfSkill.SetCount(4);
        for (int32_t id = 1; id <= 4; ++id) LcfSkill.Find(id)->Name = "Skill" + std::to_string(id);
        LcfJob.SetCount(1);

        LcfItem.SetCount(ItemCount);
        MakeItem(Sword, TLcfItemItem::Weapon, 5);
        MakeItem(GreatSword, TLcfItemItem::Weapon, 20).TwoHanded = 1;
        TLcfItemItem& axe = MakeItem(CursedAxe, TLcfItemItem::Weapon, 30);
        axe.TwoHanded = 1;
        axe.Cursed = 1;
        MakeItem(Shield, TLcfItemItem::Shield, 0).DefenseBonus = 4;
        MakeItem(Mail, TLcfItemItem::Armour, 0).DefenseBonus = 8;
        MakeItem(Helm, TLcfItemItem::Helmet, 0).DefenseBonus = 2;
        MakeItem(Ring, TLcfItemItem::Accessory, 0).AgilityBonus = 3;
        MakeItem(HalfCostRing, TLcfItemItem::Accessory, 0).HalveSpCost = 1;
        MakeItem(Dagger, TLcfItemItem::Weapon, 2).AgilityBonus = 7;

        LcfStatus.SetCount(6);  // 1 is the death condition
        LcfVocabulary.SetTerm(0x7B, "Niveau");
        LcfVocabulary.SetTerm(0x24, "atteint!");
        LcfVocabulary.SetTerm(0x25, " appris.");
        LcfVocabulary.SetTerm(0x7E, "Normal");

        // Comes last, so that the reset finds the actors' records and curves already filled.
        actors_.Reset();
    }

    void TearDown() override {
        // The globals point at members of this object, so they must be put back before it is
        // destroyed.
        LcfgSystem = oldSystem_;
        LcfMessagePool = oldPool_;
        LcfgPartyInfo = oldParty_;
        LcfDataBase.ResetToDefaults();
    }

    // Level 1 gets exactly `first`: with 100 and 10, level 5 gets 100 + 10 * 4 = 140.
    static void SetCurve(TLcfGrowthItem& record, int32_t parameter, int32_t first, int32_t step) {
        for (int32_t level = 1; level <= TLcfGrowthItem::LevelCount; ++level)
            record.SetCurveValue(parameter, level, first + step * (level - 1));
    }

    // The id must lie within the table's count. The record comes back by reference, so the caller
    // can add the bonuses that differ from the defaults.
    static TLcfItemItem& MakeItem(int32_t id, uint8_t type, int32_t attack) {
        TLcfItemItem& item = *LcfItem.Find(id);
        item.Name = "Item" + std::to_string(id);
        item.ItemType = type;
        item.AttackBonus = attack;
        return item;
    }

    // Gives the live record in the database, so a change is seen by battlers that already carry
    // the condition.
    static TLcfStatusItem& Condition(int32_t id) { return *LcfStatus.Find(id); }

    // Empties the pool while reading, oldest call to TakeFirst first, so a second call returns
    // only what was written in between.
    std::vector<std::string> TakePool() {
        std::vector<std::string> lines;
        while (pool_.Count()) lines.push_back(pool_.TakeFirst());
        return lines;
    }

    TLcfgPlayerItem& Actor(int32_t id = 1) { return actors_.Actor(id); }

    TLcfgSystem system_;
    TLcfgPartyInfo party_;
    TLcfMessagePool pool_;
    TLcfgPlayer actors_;

private:
    TLcfgSystem* oldSystem_ = nullptr;
    TLcfMessagePool* oldPool_ = nullptr;
    TLcfgPartyInfo* oldParty_ = nullptr;
};

}  // namespace zolmar::test
