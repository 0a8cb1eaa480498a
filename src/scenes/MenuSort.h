#pragma once
// The party order screen: members are picked one by one from the source
// list into the new order; once all are picked, "Ok" makes it the party's
// order and "Annuler" starts again.
#include <array>
#include <cstdint>

#include "state/LGD_PartyInfo.h"
#include "windows/GameWindows.h"

namespace zolmar {

class TLcfSortWindow : public TLcfWindow {
public:
    static constexpr int32_t Slots = TLcfgPartyInfo::MaxMembers;

    TLcfWindow FNewOrderBox;
    TLcfWindow FConfirmBox;
    uint8_t FDone = 0;
    int32_t FPickedCount = 0;
    std::array<int32_t, Slots> FSource{};     // actor ids, 0 once picked
    std::array<int32_t, Slots> FNewOrder{};   // actor ids in pick order
    std::array<int32_t, Slots> FPickedFrom{};  // the party position of each pick

    void Build();
    // Every pick undone.
    void ResetPicks();

    void Update() override;
    void Draw() override;
    void Close() override;

private:
    int32_t Members() const;
    void UpdatePicking();
    void UpdateConfirm();
    void WriteNames();
    void ApplyNewOrder();
};

}  // namespace zolmar
