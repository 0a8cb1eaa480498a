#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "windows/ActorView.h"
#include "windows/GameWindows.h"

namespace zolmar {

class TLcfItemItem;

// What a trade costs. A price of 0 or less moves no money: such an item is
// given away for nothing when bought, and the shop does not buy it back.
int32_t ShopBuyPrice(const TLcfItemItem& item);
bool ShopBuysBack(const TLcfItemItem& item);
int32_t ShopSellPrice(const TLcfItemItem& item);  // half the price, rounded down
// The most the party can buy of an item: what the gold pays for, and no
// more than brings the holding to 99; 0 when nothing can be bought.
int32_t ShopBuyMaximum(const TLcfItemItem& item, int32_t gold, int32_t owned);

// The items on sale, one column, with their prices; an item the party cannot
// buy now is greyed.
class TLcfShopBuyItemWindow : public TLcfWindow {
public:
    const std::vector<int32_t>* FItems = nullptr;  // the scene's list
    // Whether the party can buy one of the item now; set by the scene.
    std::function<bool(int32_t itemId)> CanBuy;

    void Refresh() override;
    void DrawItem(int x, int y, int item) override;
    // The item under the cursor; 0 beyond the list.
    int32_t CurrentItem() const;
};

// The party's inventory in two columns with the quantities; what the shop
// does not buy back is greyed.
class TLcfShopSellItemWindow : public TLcfWindow {
public:
    std::vector<TItemEntry> Entries;  // the scene fills them before a refresh

    void Refresh() override;
    void DrawItem(int x, int y, int item) override;
    // The item of the entry under the cursor; 0 with an empty inventory.
    int32_t CurrentItem() const;
};

// The quantity being bought or sold and its total; left and right step it by
// one, up and down by ten, between 1 and the maximum.
class TLcfShopItemNumberWindow : public TLcfWindow {
public:
    int32_t FItemId = 0;  // 0: nothing to show
    int32_t FQuantity = 1;
    int32_t FMaximum = 1;
    uint8_t FSelling = 0;

    // At (0, 32), 184 x 128, with the cursor framing the quantity digits.
    void SetupAt();
    void Refresh() override;
    void Update() override;
    // The money the quantity costs or brings.
    int64_t Total() const;
};

}  // namespace zolmar
