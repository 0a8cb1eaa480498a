#pragma once
#include <cstdint>
#include <vector>

#include "windows/ActorView.h"
#include "windows/GameWindows.h"

namespace zolmar {

// An actor's skill list, two columns, with the help window above it; in the
// menu a status line shows the actor, in battle an SP window may show the
// actor's skill points.
class TLcfSkillWindow : public TLcfWindow {
public:
    int32_t ActorId = 0;
    TLcfHelpWindow HelpWindow;
    TLcfWindow StatusWindow;
    std::vector<int32_t> SubsetSkills;
    bool UseSubset = false;
    TLcfWindow SpWindow;

    // command is the battle command's id; a skill-subset command lists only
    // the skills of its type. 0 in the menu.
    void SetupFor(int32_t actorId, int32_t command);
    // Moves the cursor to that skill when it is listed.
    void SelectSkill(int32_t skillId);
    int32_t CurrentSkillId() const;
    // The SP the skill costs this actor, as the list shows it.
    int32_t SpCostOf(int32_t skillId) const;

    void DrawItem(int x, int y, int item) override;
    void Update() override;
    void Draw() override;
    void Close() override;

private:
    void WriteStatusLine();
    bool ShowsSpWindow() const;
    std::vector<int32_t> skills_;
    TActorStatus status_;
};

}  // namespace zolmar
