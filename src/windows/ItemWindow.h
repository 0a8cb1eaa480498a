#pragma once
#include <cstdint>
#include <vector>

#include "windows/ActorView.h"
#include "windows/GameWindows.h"

namespace zolmar {

// The item list of the menu and of battle, two columns, with the help window
// above it showing the description of the item under the cursor.
class TLcfItemWindow : public TLcfWindow {
public:
    int32_t ActorId = 0;
    TLcfHelpWindow HelpWindow;
    int32_t EntryCount = 0;

    void SetupFor(int32_t actorId);
    // The item under the cursor; 0 beyond the last entry.
    int32_t CurrentItemId() const;

    void DrawItem(int x, int y, int item) override;
    void Update() override;
    void Draw() override;
    void Close() override;

private:
    std::vector<TItemEntry> entries_;
};

// Where the battle screens place an item or skill list, by the battle layout.
void PlaceBattleList(TLcfWindow& window);

}  // namespace zolmar
