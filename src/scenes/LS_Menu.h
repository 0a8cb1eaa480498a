#pragma once
// Scene 1, the main menu: the author's menu commands, the party's gold and a
// status panel of the party, and the screens behind the commands (items,
// skills, equipment, status, row, order, battle mode, save and the end of
// the game). Every change of screen fades out and in over five frames each.
#include <cstdint>
#include <functional>
#include <vector>

#include "scenes/MenuEquip.h"
#include "scenes/MenuSort.h"
#include "scenes/MenuStatusView.h"
#include "scenes/MenuWindows.h"
#include "startup/Scene.h"
#include "windows/GameWindows.h"
#include "windows/ItemWindow.h"
#include "windows/SkillWindow.h"

namespace zolmar {

class TLcfItemItem;
class TLcfSkillItem;
class TLcfgPlayerItem;

// The screens of the menu, as FMode holds them.
enum TMenuMode : uint8_t {
    mmMain = 0,
    mmItems = 1,
    mmItemTarget = 2,
    mmSkills = 3,
    mmSkillTarget = 4,
    mmTeleport = 5,
    mmEquipment = 6,
    mmEnd = 7,
    mmStatus = 8,
    mmOrder = 9,
};

// The codes of the menu commands the database lists.
enum TMenuCommand : int32_t {
    mcItems = 1,
    mcSkills = 2,
    mcEquipment = 3,
    mcSave = 4,
    mcStatus = 5,
    mcRow = 6,
    mcOrder = 7,
    mcBattleMode = 8,
};

class TLcfMenuScene final : public TLcfScene {
public:
    // No more commands than fit above the gold window.
    static constexpr int32_t MaxCommands = 11;

    // The save-file scene's part: put it in save mode, opened from the menu,
    // and clear that mark again. Until it is there, saving gives the buzzer.
    static std::function<void()> OpenSaveScene;
    static std::function<void()> ClearSaveOpenedFromMenu;

    TLcfMenuScene();

    uint8_t FStarted = 0;
    uint8_t FMode = mmMain;
    TLcfWindow FCommandWindow;
    TLcfGoldWindow FGoldWindow;
    TLcfMenuStatusWindow1 FStatusWindow;
    TLcfMenuStatusWindow2 FTargetWindow;
    TLcfItemWindow FItemWindow;
    TLcfSkillWindow FSkillWindow;
    TLcfTeleportWindow FTeleportWindow;
    TLcfEquipWindow FEquipWindow;
    TLcfEndWindow FEndWindow;
    int32_t FItemTopRow = 0, FItemIndex = 0;
    int32_t FSkillTopRow = 0, FSkillIndex = 0;
    int32_t FItemId = 0;
    int32_t FSkillId = 0;
    TLcfStatusViewWindow FStatusView;
    TLcfSortWindow FSortWindow;

    void Reset() override;
    void Update() override;
    void Draw() override;

    // The command codes shown, in order (the end row not counted).
    const std::vector<int32_t>& Commands() const { return commands_; }

private:
    void Start();
    void Leave(double step);
    void ChangeScreen(uint8_t mode, const std::function<void()>& setUp);
    void BackToMain(const std::function<void()>& closeScreen);
    void WriteCommands();
    bool CommandGreyed(int32_t code) const;

    void UpdateMain();
    void ChooseCommand();
    void ChooseActor();
    void ChangeRow(TLcfgPlayerItem& actor);
    void UpdateItems();
    void UpdateItemTarget();
    void UpdateSkills();
    void UpdateSkillTarget();
    void UpdateTeleport();
    void UpdateEquipment();
    void UpdateStatus();
    void UpdateOrder();
    void UpdateEnd();

    void OpenItems();
    void OpenSkills();
    void OpenTarget(uint8_t mode);
    void UseSpecialSkill(const TLcfSkillItem& skill);
    void UseSkill();
    bool UseItemOnTarget(const TLcfItemItem& item);
    void PayForSpecialSkill(const TLcfSkillItem& skill);
    void GoToDestination(const TLcfSkillItem& skill, int32_t mapId, int32_t x, int32_t y, bool setSwitch,
                         int32_t switchId);
    // Right or Left on the equipment and status screens: the next or the
    // previous member, cyclically. True when the actor changed.
    bool SwitchActor(int32_t& actorId);

    TLcfgPlayerItem* ChosenMember() const;
    int32_t ChosenMemberId() const;

    std::vector<int32_t> commands_;
    int32_t chosenCommand_ = 0;
};

}  // namespace zolmar
