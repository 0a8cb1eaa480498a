/*
 * Builds one actor's skill list and the windows that go with it. SetupFor takes a snapshot of the
 * actor's status, chooses the skills, places the windows for the menu or for battle and then
 * refreshes. The costs, the status line and the SP window read that snapshot, so changed points
 * show only after another SetupFor. The order of skills_ is the row order that drawing,
 * CurrentSkillId and SelectSkill share. Update keeps the help text in step with the cursor.
 */
#include "windows/SkillWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Vocabulary.h"
#include "state/LGD_System.h"
#include "windows/ItemWindow.h"

namespace zolmar {

namespace {

constexpr int kSkillSubsetCommand = 2;
constexpr int kLevelLabel = 128, kHpLabel = 129, kSpLabel = 130;

bool InMenu() { return LcfgSystem && LcfgSystem->SceneId == sceneMenu; }

// The text is cut at 31 characters. A format with a single number leaves b unused, which printf
// allows.
std::string Format(const char* format, int a, int b = 0) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The skill type a skill-subset command lists: 4 for the first such command, 5 for the next ...
int SubsetSkillType(int32_t command) {
    const TLcfBattleCMD& commands = LcfBattle.Commands;
    int k = 0;
    // Counts in database order, not by ID: if the subset commands are 3 and then 7, command 3
    // gives type 4 and command 7 gives type 5. Reordering the commands therefore changes which
    // skills they list.
    for (int32_t i = 0; i < commands.Count(); ++i) {
        const TLcfBattleCMDItem* item = commands.Items(i);
        if (!item || item->CommandType != kSkillSubsetCommand) continue;
        if (item->ID == command) return 4 + k;
        ++k;
    }
    return -1;
}

}  // namespace

bool TLcfSkillWindow::ShowsSpWindow() const { return !InMenu() && LcfBattle.WindowLayout == 0; }

void TLcfSkillWindow::SetupFor(int32_t actorId, int32_t command) {
    ActorId = actorId;
    Columns = 2;
    HelpWindow.Setup(0, 0, 320, 32, false);
    status_ = LcfActorView ? LcfActorView->Status(actorId) : TActorStatus{};
    std::vector<int32_t> all = LcfActorView ? LcfActorView->Skills(actorId) : std::vector<int32_t>{};
    const TLcfBattleCMDItem* cmd = command ? LcfBattle.Commands.Find(command) : nullptr;
    // An unknown command, or one of another type, falls back to the full list, just as 0 does.
    UseSubset = cmd && cmd->CommandType == kSkillSubsetCommand;
    SubsetSkills.clear();
    if (UseSubset) {
        const int type = SubsetSkillType(command);
        for (int32_t id : all)
            if (const TLcfSkillItem* skill = LcfSkill.Find(id); skill && skill->SkillType == type)
                SubsetSkills.push_back(id);
        skills_ = SubsetSkills;
    } else {
        skills_ = std::move(all);
    }

    if (InMenu()) {
        // The menu stacks three full-width windows: help at 0 to 32, status at 32 to 64, the list
        // from 64 to 240.
        StatusWindow.Setup(0, 32, 320, 32, false);
        WriteStatusLine();
        Setup(0, 64, 320, 176, false);
    } else {
        PlaceBattleList(*this);
        if (ShowsSpWindow()) {
            const bool compact = LcfBattle.WindowStyle != 0;
            if (compact) SpWindow.Setup(260, 154, 60, 20, false);
            else SpWindow.Setup(260, 136, 60, 32, false);
            SpWindow.DrawText(8, compact ? 2 : 8, Format("%3d/%3d", status_.Sp, status_.MaxSp), 0, true);
        }
    }
    ItemCount = static_cast<int32_t>(skills_.size());
    SetInputEnabled(true);
    Refresh();
}

void TLcfSkillWindow::WriteStatusLine() {
    TLcfWindow& w = StatusWindow;
    w.DrawText(8, 8, status_.Name, 0, true);
    w.DrawText(88, 8, LcfVocabulary.Term(kLevelLabel), 1, true);
    w.DrawText(100, 8, Format("%2d", status_.Level), 0, true);
    w.DrawText(132, 8, status_.ConditionName, status_.ConditionColor, true);
    w.DrawText(186, 8, LcfVocabulary.Term(kHpLabel), 1, true);
    w.DrawText(198, 8, Format("%4d", status_.Hp), status_.HpColor, true);
    w.DrawText(222, 8, Format("/%4d", status_.MaxHp), 0, true);
    w.DrawText(258, 8, LcfVocabulary.Term(kSpLabel), 1, true);
    w.DrawText(270, 8, Format("%3d", status_.Sp), status_.SpColor, true);
    w.DrawText(288, 8, Format("/%3d", status_.MaxSp), 0, true);
}

int32_t TLcfSkillWindow::SpCostOf(int32_t skillId) const {
    const TLcfSkillItem* skill = LcfSkill.Find(skillId);
    if (!skill) return 0;
    if (skill->SpCostIsPercent) {
        // The product is taken in 64 bits so that it cannot overflow, and the division drops the
        // fraction: 15% of 45 SP is 6.75, so 6, and 3 when halved.
        const int32_t cost = static_cast<int32_t>(int64_t{status_.MaxSp} * skill->SpCostPercent / 100);
        return status_.HalvesSpCost ? cost / 2 : cost;
    }
    // Halving a fixed cost rounds up, unlike the percentage case: 5 becomes 3, and a cost of 1
    // stays 1.
    return status_.HalvesSpCost ? (skill->SpCost + 1) / 2 : skill->SpCost;
}

int32_t TLcfSkillWindow::CurrentSkillId() const {
    // 0 stands for no skill, with an empty list or a cursor outside it.
    return Index >= 0 && Index < static_cast<int>(skills_.size()) ? skills_[Index] : 0;
}

void TLcfSkillWindow::SelectSkill(int32_t skillId) {
    const auto it = std::find(skills_.begin(), skills_.end(), skillId);
    // A skill that is not listed leaves the cursor where it was.
    if (it != skills_.end()) SetIndex(static_cast<int>(it - skills_.begin()));
}

void TLcfSkillWindow::DrawItem(int x, int y, int item) {
    if (item < 0 || item >= static_cast<int>(skills_.size())) return;
    const int32_t id = skills_[item];
    // Without an actor view the skills are all drawn in colour 3, as unusable ones are.
    const int color = LcfActorView && LcfActorView->CanUseSkill(ActorId, id) ? 0 : 3;
    if (const TLcfSkillItem* skill = LcfSkill.Find(id)) DrawText(x, y, skill->Name, color, false);
    // Drawn even when the database lacks the skill; SpCostOf then gives 0 and the name stays
    // blank.
    DrawText(x + 120, y, Format("-%3d", SpCostOf(id)), color, false);
}

void TLcfSkillWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady()) return;
    const TLcfSkillItem* skill = LcfSkill.Find(CurrentSkillId());
    // With no skill under the cursor the help text is emptied, so no old description stays.
    HelpWindow.SetText(skill && CurrentSkillId() ? skill->Description : std::string());
}

void TLcfSkillWindow::Draw() {
    TLcfWindow::Draw();
    HelpWindow.Draw();
    StatusWindow.Draw();
    if (ShowsSpWindow()) SpWindow.Draw();
}

void TLcfSkillWindow::Close() {
    TLcfWindow::Close();
    HelpWindow.Close();
    StatusWindow.Close();
    SpWindow.Close();
}

}  // namespace zolmar
