/*
 * Turns the battle-test arguments into four checked numbers and prepares the shared game state for
 * one fight from them. Parsing ends before anything is changed, so a bad argument throws while the
 * system, the battle scene and the party are still untouched. The set-up then fills the battle
 * scene, rebuilds the party from the database's test players and hands out the items last, because
 * usability is asked of the party. The database and the runtime objects must exist by then.
 */
#include "startup/BattleTest.h"

#include <charconv>
#include <stdexcept>

#include "battle/LGD_Player.h"
#include "battle/LS_Battle.h"
#include "data/LD_DataBase.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "startup/CommandLine.h"

namespace zolmar {

namespace {

[[noreturn]] void failTroop() { throw std::runtime_error(BattleTestTroopMessage); }

// The whole text must be one number that fits 32 bits: "-3" is read, while "", " 3", "+3" and "3x"
// fail.
int32_t parseNumber(const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) failTroop();
    return value;
}

// Empty pieces are kept, so "5,,2" gives "5", "" and "2", and an empty text gives one empty piece,
// which parseNumber then refuses.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

TBattleTestArguments ParseBattleTestArguments(const StartupOptions& options) {
    std::vector<std::string> numbers;
    if (options.battleTest) {
        numbers = splitCommas(*options.battleTest);
        // Either the troop alone or all four numbers: "7" is filled up to 7, 0, 0, 0, while "7,1"
        // is refused.
        if (numbers.size() != 1 && numbers.size() != 4) failTroop();
        numbers.resize(4, "0");
    } else {
        // An absent argument arrives as "" and fails in parseNumber, so this form needs all four
        // numbers.
        for (size_t n = 4; n <= 7; ++n) numbers.push_back(options.argument(n));
    }
    TBattleTestArguments arguments;
    arguments.TroopId = parseNumber(numbers[0]);
    arguments.Formation = parseNumber(numbers[1]);
    arguments.Condition = parseNumber(numbers[2]);
    arguments.TerrainId = parseNumber(numbers[3]);
    if (arguments.Condition < 0 || arguments.Condition > 4) failTroop();
    // The troop must exist: a test with nothing to fight would end at once.
    if (!LcfMonGroup.Find(arguments.TroopId)) failTroop();
    return arguments;
}

void SetupBattleTest(const StartupOptions& options) {
    const TBattleTestArguments arguments = ParseBattleTestArguments(options);
    TLcfgSystem& system = *LcfgSystem;
    system.SceneId = sceneBattle;

    TBattleSetup setup;
    setup.TroopId = arguments.TroopId;
    setup.Formation = arguments.Formation;
    setup.Condition = arguments.Condition;
    setup.TerrainId = arguments.TerrainId;
    setup.CanEscape = true;
    setup.TestBattle = true;
    const TLcfGroundItem* terrain = LcfGround.Find(arguments.TerrainId);
    // A terrain of 0 or one not in the database is no error; the database's test backdrop is used
    // then.
    if (arguments.Formation == 0 && LcfBattle.PlacementMode == 1 && arguments.TerrainId >= 1 && terrain)
        setup.BackdropName = terrain->BackdropName;
    else
        setup.BackdropName = LcfSystem.BattleTestBackdrop;
    if (LcfBattleScene) LcfBattleScene->SetUp(std::move(setup));

    TLcfgPartyInfo& party = *LcfgPartyInfo;
    while (party.MemberCount() > 0) party.RemoveMember(party.MemberId(0));
    for (int32_t i = 0; i < LcfSystem.TestPlayers.Count(); ++i) {
        const TLcfTestPlayerItem& entry = *LcfSystem.TestPlayers.Items(i);
        if (!LcfPlayer.Find(entry.ActorID)) continue;
        party.AddMember(entry.ActorID);
        TLcfgPlayerItem& actor = LcfgPlayer->Actor(entry.ActorID);
        // The two steps reach entry.Level as long as lowering stops at level 1: an entry of level
        // 5 is then raised by 4.
        actor.LowerLevel(100);
        actor.RaiseLevel(entry.Level - 1, false);
        // Every slot is emptied first, so no earlier equipment stays where the entry names none or
        // an item the actor cannot equip.
        for (int32_t slot = 0; slot < 5; ++slot) actor.Unequip(slot);
        for (int32_t slot = 0; slot < 5; ++slot) {
            const int32_t item = entry.EquipmentAt(slot);
            if (item > 0 && actor.CanEquip(slot, item)) actor.Equip(slot, item);
        }
        // Comes after the level and equipment changes so that recovery works from the final
        // values.
        actor.RecoverAll();
    }
    for (int32_t id = 1; id <= LcfItem.Count(); ++id)
        if (LcfItem.Find(id) && party.CanUseItemNow(id)) party.AddItem(id, 99);

    system.ChangeMusic(system.SystemMusic(smBattle));
    system.PlaySystemSound(ssBattleStart);
}

}  // namespace zolmar
