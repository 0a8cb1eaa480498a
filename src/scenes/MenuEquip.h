#pragma once
// The equipment screen: the help line, the actor's four values with a
// preview of the item under the cursor, the five slots, and the list of
// items that fit the chosen slot. Moving the list cursor tries the item on
// without moving anything between the inventory and the actor; only a
// decision equips it.
#include <array>
#include <cstdint>

#include "battle/LGD_Player.h"
#include "windows/GameWindows.h"

namespace zolmar {

class TLcfEquipWindow;

// The actor's name and attack, defence, spirit and agility, then "->" and
// the values the previewed item would give.
class TLcfEquipSubWindow1 : public TLcfWindow {
public:
    explicit TLcfEquipSubWindow1(TLcfEquipWindow& owner) : FOwner(owner) {}
    TLcfEquipWindow& FOwner;
    int32_t FOldAttack = 0, FOldDefense = 0, FOldSpirit = 0, FOldAgility = 0;

    void Refresh() override;
    // Clears the whole preview field and, while the item list takes input,
    // writes the values the actor has now against the old ones.
    void RedrawPreview();
};

// The slot labels and the item in each slot; its cursor chooses the slot.
class TLcfEquipSubWindow2 : public TLcfWindow {
public:
    explicit TLcfEquipSubWindow2(TLcfEquipWindow& owner) : FOwner(owner) {}
    TLcfEquipWindow& FOwner;

    void Refresh() override;
};

class TLcfEquipWindow : public TLcfWindow {
public:
    TLcfEquipWindow();

    int32_t FActorId = 0;
    TLcfHelpWindow FHelpWindow;
    TLcfEquipSubWindow1 FParamWindow;
    TLcfEquipSubWindow2 FSlotWindow;
    int32_t FSlot = 0;
    std::array<int32_t, TLcfgPlayerItem::SlotCount> FSavedEquipment{};
    int32_t FPreviewIndex = -1;

    void SetupFor(int32_t actorId);
    // Another actor on the same screen; the slot stays.
    void ChangeActor(int32_t actorId);
    TLcfgPlayerItem* Actor() const;
    // The item under the list cursor; 0 for the empty choice.
    int32_t CurrentItem() const;

    void Refresh() override;
    void DrawItem(int x, int y, int item) override;
    void Update() override;
    void Draw() override;
    void Close() override;

private:
    void UpdateHelp();
    void UpdateSlots();
    void UpdateList();
    void RestoreSaved();
    bool SlotLocked() const;
};

}  // namespace zolmar
