/*
 * Looks up party members by position and writes the experience and equipment texts for the menu
 * windows. Member relies on MemberCount for its bounds, so without a party every position gives
 * null.
 */
#include "scenes/MenuText.h"

#include <algorithm>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_Vocabulary.h"
#include "state/LGD_PartyInfo.h"
#include "windows/GameWindows.h"

namespace zolmar::menu {

namespace {
constexpr int32_t kWeaponTerm = 0x88, kShieldTerm = 0x89, kArmourTerm = 0x8A, kHelmetTerm = 0x8B,
                  kAccessoryTerm = 0x8C;
}

int32_t MemberCount() {
    return LcfgPartyInfo ? std::clamp(LcfgPartyInfo->MemberCount(), 0, TLcfgPartyInfo::MaxMembers) : 0;
}

TLcfgPlayerItem* Member(int32_t i) {
    // With no party MemberCount is 0 and this returns, so the next line never dereferences a null
    // LcfgPartyInfo.
    if (!LcfgPlayer || i < 0 || i >= MemberCount()) return nullptr;
    return LcfgPlayer->Find(LcfgPartyInfo->MemberId(i));
}

std::string ExperienceText(const TLcfgPlayerItem& actor) {
    if (actor.GetLevel() >= actor.GetMaxLevel()) return "-------/-------";
    return Format("%7d/%7d", actor.GetExp(), actor.GetNextLevelExp());
}

void WriteEquipmentSlots(TLcfWindow& window, const TLcfgPlayerItem& actor) {
    const int32_t labels[TLcfgPlayerItem::SlotCount] = {kWeaponTerm, actor.FTwoWeapons ? kWeaponTerm : kShieldTerm,
                                                        kArmourTerm, kHelmetTerm, kAccessoryTerm};
    // Slot s is written 16 * s + 8 down, so slot 4 stands at 72; a slot whose item is not found
    // keeps its label alone.
    for (int32_t s = 0; s < TLcfgPlayerItem::SlotCount; ++s) {
        window.DrawText(8, 16 * s + 8, LcfVocabulary.Term(labels[s]), 1, true);
        if (const TLcfItemItem* item = LcfItem.Find(actor.GetEquipment(s)))
            window.DrawText(68, 16 * s + 8, item->Name, 0, true);
    }
}

}  // namespace zolmar::menu
