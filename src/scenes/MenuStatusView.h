#pragma once
// The status screen of one actor: face, row, name, class, title, condition
// and level at the left; HP, SP and experience, the four values and the
// equipment at the right.
#include <cstdint>

#include "windows/GameWindows.h"

namespace zolmar {

class TLcfgPlayerItem;
class TLcfStatusViewWindow;

class TLcfStatusViewHpWindow : public TLcfWindow {
public:
    explicit TLcfStatusViewHpWindow(TLcfStatusViewWindow& owner) : FOwner(owner) {}
    TLcfStatusViewWindow& FOwner;
    void Refresh() override;
};

class TLcfStatusViewAbirityWindow : public TLcfWindow {
public:
    explicit TLcfStatusViewAbirityWindow(TLcfStatusViewWindow& owner) : FOwner(owner) {}
    TLcfStatusViewWindow& FOwner;
    void Refresh() override;
};

class TLcfStatusViewEquipWindow : public TLcfWindow {
public:
    explicit TLcfStatusViewEquipWindow(TLcfStatusViewWindow& owner) : FOwner(owner) {}
    TLcfStatusViewWindow& FOwner;
    void Refresh() override;
};

class TLcfStatusViewWindow : public TLcfWindow {
public:
    TLcfStatusViewWindow();

    int32_t FActorId = 0;
    TLcfStatusViewHpWindow FHpWindow;
    TLcfStatusViewAbirityWindow FAbilityWindow;
    TLcfStatusViewEquipWindow FEquipmentWindow;

    // Sets up and writes all four windows for the actor.
    void SetupFor(int32_t actorId);
    TLcfgPlayerItem* Actor() const;

    void Refresh() override;
    void Draw() override;
    void Close() override;
};

}  // namespace zolmar
