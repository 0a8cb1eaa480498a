#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "startup/Scene.h"
#include "script/LGD_Scripter.h"
#include "windows/GameWindows.h"
#include "windows/ShopWindows.h"

namespace zolmar {

// What the shop command hands the shop: the kind (0 buy and sell, 1 buy
// only, 2 sell only), the shop message set (0..2), the items on sale in the
// script's order, and where the script reads whether anything was traded
// (1 when the shop opens, 0 after each purchase or sale).
struct TShopOrder {
    int32_t Kind = 0;
    int32_t MessageSet = 0;
    std::vector<int32_t> Items;
    TResultRef Result;  // checked at every write: a frame that ended takes nothing
};

// Scene 3: buying from a list and selling from the party's inventory, one
// kind of item at a time, with the party's figures showing who could equip
// the item under the cursor and whether it would make them stronger.
class TLcfShopScene final : public TLcfScene {
public:
    TLcfShopScene();

    // The command's one way in: takes the order; the caller then switches to
    // scene 3 (OpenShop below does both).
    void Prepare(TShopOrder order);

    enum TMode : uint8_t { Choice, BuyList, BuyNumber, Bought, SellList, SellNumber, Sold };

    uint8_t FMode = Choice;
    uint8_t FStarted = 0;
    TLcfWindow FBackWindow;
    TLcfWindow FTalkWindow;
    TLcfHelpWindow FHelpWindow;
    TLcfShopBuyItemWindow FBuyWindow;
    TLcfShopSellItemWindow FSellWindow;
    TLcfShopItemNumberWindow FNumberWindow;
    TLcfWindow FPartyWindow;
    TLcfWindow FCountWindow;
    TLcfGoldWindow FGoldWindow;
    int32_t FShopKind = 0;
    int32_t FMessageSet = 0;
    TResultRef FResult;
    std::vector<int32_t> FItems;
    int32_t FCountdown = 0;
    int32_t FSoldItem = 0;
    int32_t FTextX = 8;
    int32_t FLineLength = 50;

    void Reset() override;
    void Update() override;
    void Draw() override;

    // Frames the message after a trade stays.
    static constexpr int32_t TradeMessageFrames = 30;
    // The shopkeeper's text of the set (1..11); a set the vocabulary does
    // not have speaks with the first.
    const std::string& ShopText(int32_t number) const;

private:
    void Start();
    void Leave();
    void ShowChoice(bool first);
    void ShowBuyList();
    void ShowBuyNumber();
    void Buy();
    void ShowSellList();
    void ShowSellNumber();
    void Sell();
    void ShowItemInfo(int32_t item);
    void DrawParty(int32_t item);

    void Say(int32_t text);
    bool CanBuy(int32_t item) const;
    void FillSellEntries();
};

// Hands the order to the shop scene and switches to it.
void OpenShop(TShopOrder order);

}  // namespace zolmar
