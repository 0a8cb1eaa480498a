/*
 * Works out shop prices and runs three windows: the goods for sale, the party's items to sell, and
 * the choice of a quantity. The two lists hold only item ids and counts, and look up names and
 * prices in LcfItem as each row is drawn. The quantity window prices FItemId by FSelling, and its
 * Update keeps FQuantity within FMaximum and redraws after a change.
 */
#include "windows/ShopWindows.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "input/MultiInput.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

constexpr int32_t MaxHolding = 99;
constexpr int kCurrencyTerm = 95;

}  // namespace

int32_t ShopBuyPrice(const TLcfItemItem& item) { return std::max(item.Price, 0); }

bool ShopBuysBack(const TLcfItemItem& item) { return item.Price > 0; }

// The half is rounded down: a price of 25 sells for 12, and a price of 1 for 0 although the item
// is still bought back.
int32_t ShopSellPrice(const TLcfItemItem& item) { return ShopBuysBack(item) ? item.Price / 2 : 0; }

// The smaller of what the gold pays for and what still fits under 99. At price 30 with 100 gold
// and 97 owned, 3 are affordable but only 2 fit, so the answer is 2. A free item skips the
// division and is limited by room alone.
int32_t ShopBuyMaximum(const TLcfItemItem& item, int32_t gold, int32_t owned) {
    const int32_t price = ShopBuyPrice(item);
    const int32_t affordable = price < 1 ? MaxHolding : std::max(gold, 0) / price;
    const int32_t room = MaxHolding - std::clamp(owned, 0, MaxHolding);
    return std::clamp(std::min(affordable, room), 0, MaxHolding);
}

void TLcfShopBuyItemWindow::Refresh() {
    SetInputEnabled(true);
    // An empty list still counts one row, for which DrawItem draws nothing and CurrentItem answers
    // 0.
    ItemCount = std::max(FItems ? static_cast<int32_t>(FItems->size()) : 0, 1);
    TLcfWindow::Refresh();
}

void TLcfShopBuyItemWindow::DrawItem(int x, int y, int item) {
    if (!FItems || item < 0 || item >= static_cast<int>(FItems->size())) return;
    const TLcfItemItem* record = LcfItem.Find((*FItems)[static_cast<size_t>(item)]);
    if (!record) return;
    // Without a CanBuy function the goods are all drawn in colour 3.
    const int color = CanBuy && CanBuy(record->ID) ? 0 : 3;
    DrawText(x, y, record->Name, color, false);
    char price[16];
    std::snprintf(price, sizeof price, "%6d", ShopBuyPrice(*record));
    DrawText(x + 132, y, price, color, false);
}

int32_t TLcfShopBuyItemWindow::CurrentItem() const {
    if (!FItems || Index < 0 || Index >= static_cast<int>(FItems->size())) return 0;
    return (*FItems)[static_cast<size_t>(Index)];
}

void TLcfShopSellItemWindow::Refresh() {
    SetInputEnabled(true);
    ItemCount = static_cast<int32_t>(Entries.size());
    // When the last entry is gone the cursor moves up before the redraw: at Index 4 with four
    // entries left it goes to 3.
    if (ItemCount > 0 && Index >= ItemCount) SetIndex(ItemCount - 1);
    TLcfWindow::Refresh();
}

void TLcfShopSellItemWindow::DrawItem(int x, int y, int item) {
    if (item < 0 || item >= static_cast<int>(Entries.size())) return;
    const TItemEntry& entry = Entries[static_cast<size_t>(item)];
    const TLcfItemItem* record = LcfItem.Find(entry.ItemId);
    // An item without a record keeps its row, showing only the count in colour 3.
    const int color = record && ShopBuysBack(*record) ? 0 : 3;
    if (record) DrawText(x, y, record->Name, color, false);
    char count[16];
    std::snprintf(count, sizeof count, "x %2d", entry.Count);
    DrawText(x + 120, y, count, color, false);
}

int32_t TLcfShopSellItemWindow::CurrentItem() const {
    if (Index < 0 || Index >= static_cast<int>(Entries.size())) return 0;
    return Entries[static_cast<size_t>(Index)].ItemId;
}

void TLcfShopItemNumberWindow::SetupAt() {
    Setup(0, 32, 184, 128, false);
    // The margins match the point (158, 40) where Refresh draws the quantity, so the cursor frames
    // its two digits; move them together.
    LeftMargin = 158;
    TopMargin = 40;
    ItemWidth = 12;
    ItemCount = 1;
    SetInputEnabled(true);
}

int64_t TLcfShopItemNumberWindow::Total() const {
    const TLcfItemItem* record = LcfItem.Find(FItemId);
    if (!record) return 0;
    // Widened before multiplying, since 99 items at 30000000 would overflow 32 bits.
    return int64_t{FQuantity} * (FSelling ? ShopSellPrice(*record) : ShopBuyPrice(*record));
}

void TLcfShopItemNumberWindow::Refresh() {
    TLcfWindow::Refresh();
    if (FItemId <= 0) return;
    const TLcfItemItem* record = LcfItem.Find(FItemId);
    if (!record) return;
    DrawItemCursor(0, true);
    DrawText(8, 40, record->Name, 0, true);
    DrawText(140, 40, "x ", 0, true);
    char text[24];
    std::snprintf(text, sizeof text, "%2d", FQuantity);
    DrawText(158, 40, text, 0, true);
    const std::string& currency = LcfVocabulary.Term(kCurrencyTerm);
    // Each byte of the currency word shifts the total 6 pixels left. With one byte the total
    // starts at 122 and its eight digits end at 170, where the word begins.
    const int l = static_cast<int>(std::min<size_t>(currency.size(), 40));
    // Eight digits hold every total of 99 items at a price the database allows.
    const int64_t total = std::min<int64_t>(Total(), 99999999);
    std::snprintf(text, sizeof text, "%8lld", static_cast<long long>(total));
    DrawText(128 - 6 * l, 72, text, 0, true);
    DrawText(176 - 6 * l, 72, currency, 1, true);
}

void TLcfShopItemNumberWindow::Update() {
    TLcfWindow::Update();
    if (FItemId <= 0 || !IsReady() || !InputEnabled) return;
    const TMultiInput& input = *MultiInput;
    int32_t step = 0;
    if (input.Repeated(ibRight)) step = 1;
    else if (input.Repeated(ibLeft)) step = -1;
    else if (input.Repeated(ibUp)) step = 10;
    else if (input.Repeated(ibDown)) step = -10;
    // From 95 a step of 10 stops at a maximum of 99, and from 5 a step of -10 stops at 1. The
    // lower bound is applied last, so it wins over a smaller FMaximum.
    const int32_t quantity = std::max(std::min(FQuantity + step, FMaximum), 1);
    // At a limit the quantity stays the same, so there is no sound and no redraw.
    if (quantity == FQuantity) return;
    PlaySystemSound(LcfSystem.CursorSound);
    FQuantity = quantity;
    Refresh();
}

}  // namespace zolmar
