/*
 * Lists an actor's items in two columns, with a help window that describes the one under the
 * cursor. SetupFor takes entries_ from LcfActorView once; drawing and CurrentItemId read that
 * list, so a changed item count shows only after another SetupFor. Update, Draw and Close carry
 * the help window along with the list.
 */
#include "windows/ItemWindow.h"

#include <cstdio>

#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "state/LGD_System.h"

namespace zolmar {

TActorView* LcfActorView = nullptr;

void PlaceBattleList(TLcfWindow& window) {
    const int b = LcfBattle.WindowLayout == 2 ? 64 : 160;
    // A nonzero style starts the list 12 pixels lower and makes it 12 shorter, so the bottom edge
    // stays: 160 + 80 and 172 + 68 both give 240.
    if (LcfBattle.WindowStyle != 0) window.Setup(0, b + 12, 320, 68, false);
    else window.Setup(0, b, 320, 80, false);
}

void TLcfItemWindow::SetupFor(int32_t actorId) {
    ActorId = actorId;
    Columns = 2;
    HelpWindow.Setup(0, 0, 320, 32, false);
    const bool inMenu = LcfgSystem && LcfgSystem->SceneId == sceneMenu;
    if (inMenu) Setup(0, 32, 320, 208, false);
    else PlaceBattleList(*this);
    entries_ = LcfActorView ? LcfActorView->Items(actorId, inMenu) : std::vector<TItemEntry>{};
    ItemCount = EntryCount = static_cast<int32_t>(entries_.size());
    SetInputEnabled(true);
    Refresh();
}

int32_t TLcfItemWindow::CurrentItemId() const {
    return Index >= 0 && Index < EntryCount ? entries_[Index].ItemId : 0;
}

void TLcfItemWindow::DrawItem(int x, int y, int item) {
    if (item < 0 || item >= EntryCount) return;
    const TItemEntry& entry = entries_[item];
    const int color = entry.Usable ? 0 : 3;
    const TLcfItemItem* record = LcfItem.Find(entry.ItemId);
    // An id without a record still gets its count drawn.
    if (record) DrawText(x, y, record->Name, color, false);
    char count[16];
    std::snprintf(count, sizeof count, ": %2d", entry.Count);
    DrawText(x + 120, y, count, color, false);
}

void TLcfItemWindow::Update() {
    TLcfWindow::Update();
    if (!IsReady()) return;
    const TLcfItemItem* record = LcfItem.Find(CurrentItemId());
    HelpWindow.SetText(record && CurrentItemId() ? record->Description : std::string());
}

void TLcfItemWindow::Draw() {
    TLcfWindow::Draw();
    HelpWindow.Draw();
}

void TLcfItemWindow::Close() {
    TLcfWindow::Close();
    HelpWindow.Close();
}

}  // namespace zolmar
