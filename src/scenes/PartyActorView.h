#pragma once
// The item and skill windows' view of the party: the inventory with what can
// be used now, and an actor's skills and state line, read from the actors'
// runtime state.
#include "windows/ActorView.h"

namespace zolmar {

class TPartyActorView final : public TActorView {
public:
    std::vector<TItemEntry> Items(int32_t actorId, bool inMenu) const override;
    std::vector<int32_t> Skills(int32_t actorId) const override;
    bool CanUseSkill(int32_t actorId, int32_t skillId) const override;
    TActorStatus Status(int32_t actorId) const override;
};

}  // namespace zolmar
