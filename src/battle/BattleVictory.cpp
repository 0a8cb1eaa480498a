/*
 * Adds up what a beaten troop yields and turns the totals into message lines. GatherSpoils makes
 * the random draws for the drops, so a second call can give other items; VictoryLines only formats
 * the result it is handed.
 */
#include "battle/BattleVictory.h"

#include "battle/LGD_Monster.h"
#include "data/LD_DataBase.h"
#include "platform/Random.h"

namespace zolmar {

namespace {

// Vocabulary terms of the victory message.
enum : int32_t {
    termVictory = 0x05, termExpGained = 0x07, termGoldBefore = 0x08, termGoldAfter = 0x09,
    termItemFound = 0x0A, termCurrency = 0x5F,
};

const std::string& term(int32_t chunk) { return LcfVocabulary.Term(chunk); }

// Byte 0x01 joins a number to the term that follows it in the window.
constexpr char kJoin = '\x01';

}  // namespace

TVictorySpoils GatherSpoils(const TLcfgMonster& troop) {
    TVictorySpoils spoils;
    for (int32_t i = 0; i < troop.Count(); ++i) {
        const TLcfgMonsterItem* monster = troop.Items(i);
        if (!monster || !monster->FPresent) continue;
        spoils.Exp += monster->GetExp();
        spoils.Gold += monster->GetGold();
        // The id is tested first, so a member without an item uses up no random draw. A chance of
        // 50 wins on draws 0 to 50, which is 51 in a hundred.
        if (monster->GetDropItem() > 0 && monster->GetDropChance() >= platform::Random(100))
            spoils.Items.push_back(monster->GetDropItem());
    }
    return spoils;
}

std::vector<std::string> VictoryLines(const TVictorySpoils& spoils) {
    std::vector<std::string> lines;
    lines.push_back(term(termVictory) + "\\|");
    if (spoils.Exp > 0) lines.push_back(std::to_string(spoils.Exp) + kJoin + term(termExpGained) + "\\.");
    if (spoils.Gold > 0)
        lines.push_back(term(termGoldBefore) + kJoin + std::to_string(spoils.Gold) + term(termCurrency) +
                        term(termGoldAfter) + "\\.");
    for (int32_t id : spoils.Items) {
        const TLcfItemItem* item = LcfItem.Find(id);
        // An id that the database does not know still gets its line, with an empty name.
        lines.push_back((item ? item->Name : std::string()) + term(termItemFound) + "\\.");
    }
    return lines;
}

}  // namespace zolmar
