/*
 * Fills three hooks of the shared PartyLinks object with lambdas that look up the global actor and
 * party objects at each call, not at installation. A hook called while the objects it needs are
 * null does nothing, and the terrain hook then reports false.
 */
#include "battle/ActorPartyLinks.h"

#include "battle/LGD_Player.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"

namespace zolmar {

void LinkActorsToParty() {
    PartyLinks.StepEffects = [] {
        if (!LcfgPlayer || !LcfgPartyInfo) return;
        for (int32_t i = 0; i < LcfgPartyInfo->MemberCount(); ++i)
            LcfgPlayer->Actor(LcfgPartyInfo->MemberId(i)).ApplyFieldConditionEffects();
    };
    // Damage never knocks a member out on the map, and armour may keep it off.
    PartyLinks.TerrainDamage = [](int32_t actorId, int32_t damage) {
        if (!LcfgPlayer || damage == 0) return false;
        TLcfgPlayerItem& actor = LcfgPlayer->Actor(actorId);
        // Negative damage heals: -5 adds 5 HP and reports true, and armour is not asked.
        if (damage < 0) {
            actor.AddHp(-damage);
            return true;
        }
        if (actor.ArmorNoTerrainDamage()) return false;
        actor.DamageHp(damage, false);
        return true;
    };
    PartyLinks.MemberSprite = [](int32_t actorId, std::string& sheet, int32_t& index, int32_t& transparency) {
        if (!LcfgPlayer) return;
        const TLcfgPlayerItem& actor = LcfgPlayer->Actor(actorId);
        sheet = actor.GetCharSetName();
        index = actor.GetCharSetIndex();
        transparency = actor.GetCharSetFlags();
    };
}

}  // namespace zolmar
