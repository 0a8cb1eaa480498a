#pragma once
// The main menu's party windows: the status panel that also chooses an
// actor, the target chooser of items and skills with its two header boxes,
// the teleport destinations and the end-of-game question.
#include <cstdint>
#include <string>

#include "windows/GameWindows.h"

namespace zolmar {

// The party at (88, 0): one 58-pixel row per member with face, name, title,
// level, condition, HP, SP and experience; the cursor frames a member.
class TLcfMenuStatusWindow1 : public TLcfWindow {
public:
    void Build();
    void Draw() override;
};

// How the target chooser's cursor covers the members.
enum class TTargetCursor { EachMember, WholeParty, FixedRow };

// The members at (136, 0) with the name and count boxes at the left.
class TLcfMenuStatusWindow2 : public TLcfWindow {
public:
    TLcfWindow FNameBox;
    TLcfWindow FCountBox;

    // The member rows and the cursor; fixedRow is the member a skill of the
    // user's own scope stays on.
    void Build(TTargetCursor cursor, int32_t fixedRow);
    // The member rows again, keeping the cursor where it is.
    void RedrawMembers();
    // The headers: an item's name and how many the party holds, or a skill's
    // name and what it costs the member.
    void ShowItem(int32_t itemId);
    void ShowSkill(int32_t skillId, int32_t actorId);

    void Draw() override;
    void Close() override;

private:
    void WriteMembers();
};

// The teleport list's destinations (the escape point left out), two columns.
class TLcfTeleportWindow : public TLcfWindow {
public:
    void Build();
    // The list entry of the destination under the cursor; 0 when none.
    int32_t CurrentDestination() const;
    void DrawItem(int x, int y, int item) override;
};

// "Quit the game?" centred, with yes and no below.
class TLcfEndWindow : public TLcfWindow {
public:
    TLcfWindow FQuestionBox;

    void Build();
    bool YesChosen() const { return Index == 0; }
    void Draw() override;
    void Close() override;
};

}  // namespace zolmar
