#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

// One line of an item list: the item, how many the party holds, and whether
// the actor can use it now.
struct TItemEntry {
    int32_t ItemId = 0;
    int32_t Count = 0;
    bool Usable = false;
};

// An actor's state line as the skill window shows it.
struct TActorStatus {
    std::string Name;
    int32_t Level = 1;
    std::string ConditionName;
    int32_t ConditionColor = 0;
    int32_t Hp = 0, MaxHp = 0, Sp = 0, MaxSp = 0;
    int32_t HpColor = 0, SpColor = 0;
    bool HalvesSpCost = false;
};

// What the item and skill windows read of the party and its actors. The
// runtime state above the windows implements it and sets LcfActorView; with
// none, the lists are empty.
class TActorView {
public:
    virtual ~TActorView() = default;
    // In the menu, the party's inventory; in battle, what the actor's battle state offers.
    virtual std::vector<TItemEntry> Items(int32_t actorId, bool inMenu) const = 0;
    // The actor's skills, in the order they are listed.
    virtual std::vector<int32_t> Skills(int32_t actorId) const = 0;
    virtual bool CanUseSkill(int32_t actorId, int32_t skillId) const = 0;
    virtual TActorStatus Status(int32_t actorId) const = 0;
};

extern TActorView* LcfActorView;

}  // namespace zolmar
