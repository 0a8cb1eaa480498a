/*
 * Runs a shop visit as a state machine: FMode tells which list, number prompt or message is up,
 * Update uses it to route input and Draw to pick the windows. Prepare stores the order, the first
 * Update turns it into a running visit through Start, and the method that opens a step sets FMode
 * together with the windows it needs. A trade goes from list to quantity to a timed message and
 * back to the list. Leave ends the visit and returns to the field.
 */
#include "scenes/LS_Shop.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_CharSet.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/CodePage.h"
#include "scenes/ShopFigures.h"
#include "startup/GameMain.h"
#include "state/LGD_Map.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

constexpr int kOwnedTerm = 92;
constexpr int kEquippedTerm = 93;
// Figures stand 32 pixels apart from x 200, so the fourth is at 296 and a fifth would fall at 328,
// beyond the 320 pixel wide screen.
constexpr int kFiguresShown = 4;
constexpr int32_t MaxHolding = 99;

// The first n bytes of a text, never cutting a two-byte character in half.
std::string FirstBytes(const std::string& text, int32_t n) {
    // Whole characters are added while they fit: three two-byte characters with a limit of 5 give
    // 4 bytes. A negative limit counts as 0 and gives an empty text.
    size_t end = 0;
    while (end < text.size()) {
        const size_t width = platform::isLeadByte(static_cast<uint8_t>(text[end])) ? 2 : 1;
        if (end + width > static_cast<size_t>(std::max(n, 0))) break;
        end += width;
    }
    // A lead byte at the very end of the text counts as two and can push end one past the size,
    // hence the min.
    return text.substr(0, std::min(end, text.size()));
}

// Takes a party position counted from 0. The result is null without a game state or when the id
// has no database record, so callers have to test it.
TLcfgPlayerItem* Member(int32_t n) {
    if (!LcfgPartyInfo || !LcfgPlayer) return nullptr;
    const int32_t id = LcfgPartyInfo->MemberId(n);
    if (id < 1 || !LcfPlayer.Find(id)) return nullptr;
    return &LcfgPlayer->Actor(id);
}

// The member's sheet in the map's cache, loaded on first use; a sheet that
// cannot be read stays cached empty, so the figure shows nothing and the
// shop goes on.
int32_t FigureSheet(TLcfCharSetGraphic& cache, const std::string& name) {
    // An actor without a sheet name gets -1, which DrawParty passes on as the sheet index.
    if (name.empty()) return -1;
    try {
        return cache.Acquire(name);
    } catch (const std::runtime_error&) {
        return cache.IndexOfName(name);
    }
}

int32_t MembersShown() { return LcfgPartyInfo ? std::min(LcfgPartyInfo->MemberCount(), kFiguresShown) : 0; }

}  // namespace

TLcfShopScene::TLcfShopScene() { Reset(); }

// Only stores the order; Start reads it at the first Update, so this has to run before then.
void TLcfShopScene::Prepare(TShopOrder order) {
    FShopKind = order.Kind;
    FMessageSet = order.MessageSet;
    FResult = std::move(order.Result);
    FItems = std::move(order.Items);
}

// Does nothing without a shop scene or a system state. Otherwise the order is stored before the
// scene id changes, because Start works from it.
void OpenShop(TShopOrder order) {
    auto* shop = dynamic_cast<TLcfShopScene*>(SceneById(sceneShop));
    if (!shop || !LcfgSystem) return;
    shop->Prepare(std::move(order));
    LcfgSystem->FScriptMessage = 1;
    LcfgSystem->SceneId = sceneShop;
}

// Closes the windows and marks the visit as not started, but leaves the order alone, so a reset
// between Prepare and the first Update does not lose it.
void TLcfShopScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    for (TLcfWindow* w : {&FBackWindow, &FTalkWindow, static_cast<TLcfWindow*>(&FHelpWindow),
                          static_cast<TLcfWindow*>(&FBuyWindow), static_cast<TLcfWindow*>(&FSellWindow),
                          static_cast<TLcfWindow*>(&FNumberWindow), &FPartyWindow, &FCountWindow,
                          static_cast<TLcfWindow*>(&FGoldWindow)})
        w->Close();
}

const std::string& TLcfShopScene::ShopText(int32_t number) const {
    const TLcfVocabularyShop* set = LcfVocabulary.ShopMessages(FMessageSet);
    if (!set) set = LcfVocabulary.ShopMessages(0);
    // Static, so that the returned reference stays valid after the call when even set 0 is
    // missing.
    static const std::string none;
    return set ? set->ShopText(number) : none;
}

// Uses the text position and line length that Start works out from the face, so it must not be
// called before them.
void TLcfShopScene::Say(int32_t text) {
    FTalkWindow.Refresh();
    FTalkWindow.DrawText(FTextX, 8, FirstBytes(ShopText(text), FLineLength), 0, true);
}

// Used both by Update and, through a callback, by the buy list, so the two agree on what can be
// bought.
bool TLcfShopScene::CanBuy(int32_t item) const {
    const TLcfItemItem* record = LcfItem.Find(item);
    if (!record || !LcfgPartyInfo) return false;
    return ShopBuyMaximum(*record, LcfgPartyInfo->FGold, LcfgPartyInfo->OwnedCount(item)) >= 1;
}

// The entries are a copy of the inventory and go stale with each sale, so Sell and ShowSellList
// both build them again.
void TLcfShopScene::FillSellEntries() {
    FSellWindow.Entries.clear();
    if (!LcfgPartyInfo) return;
    for (int32_t i = 0; i < LcfgPartyInfo->ItemEntries(); ++i)
        FSellWindow.Entries.push_back({LcfgPartyInfo->ItemIdAt(i), LcfgPartyInfo->ItemCountAt(i), true});
}

void TLcfShopScene::Start() {
    // A kind the shop does not know opens nothing: the script goes on as
    // after a visit without a trade.
    if (FShopKind < 0 || FShopKind > 2) {
        // FStarted is still 0 on this path, which is how Update sees that the visit ended before
        // it began.
        FResult.Write(1);
        Reset();
        LcfgSystem->SceneId = sceneField;
        return;
    }
    // Items the database does not hold are not offered.
    std::erase_if(FItems, [](int32_t id) { return LcfItem.Find(id) == nullptr; });

    MainDraw->Board->Clear();
    FBackWindow.Setup(0, 32, 320, 128, false);
    FBackWindow.Refresh();
    FTalkWindow.Setup(0, 160, 320, 80, false);
    FHelpWindow.Setup(0, 0, 320, 32, false);
    // The window holds a pointer to this scene's list, and the callback captures this, so the
    // scene must stay at the same address while the window is in use.
    FBuyWindow.FItems = &FItems;
    FBuyWindow.CanBuy = [this](int32_t item) { return CanBuy(item); };
    FBuyWindow.Setup(0, 32, 184, 128, false);
    FSellWindow.Columns = 2;
    FSellWindow.Setup(0, 32, 320, 128, false);
    FNumberWindow.SetupAt();
    FNumberWindow.FItemId = 0;
    FPartyWindow.SetupAndRefresh(184, 32, 136, 48, false);
    FCountWindow.SetupAndRefresh(184, 80, 136, 48, false);
    FGoldWindow.SetupAndRefresh(184, 128, 136, 32, false);

    const bool face = LcfgSystem->FaceVisible();
    // A face on the left pushes the text to x 80; with the face on the right it stays at x 8.
    // Either way a face shortens the line from 50 bytes to 38.
    FTextX = face && !LcfgSystem->FMessageFaceRight ? 80 : 8;
    FLineLength = face ? 38 : 50;
    FStarted = 1;
    // Kinds outside 0 to 2 were turned away above, so the default here is 2, sell only.
    switch (FShopKind) {
        case 0: ShowChoice(true); break;
        case 1: ShowBuyList(); break;
        default: ShowSellList(); break;
    }
    FResult.Write(1);
    // Fetches the figures' sheets before the fade in, so that DrawParty normally finds them in the
    // cache instead of reading files while the shop is on screen.
    if (LcfgMap)
        for (int32_t n = 0; n < MembersShown(); ++n)
            if (const TLcfgPlayerItem* actor = Member(n)) FigureSheet(LcfgMap->CharSetGraphic(), actor->GetCharSetName());
    FadeIn(20);
}

void TLcfShopScene::Leave() {
    FadeOut(20);
    MainDraw->Board->Clear();
    MainDraw->Present();
    // Clears FStarted, so the next visit runs Start with its own order.
    Reset();
    LcfgSystem->SceneId = sceneField;
}

// Text 1 opens a visit and text 2 follows a return from a list. Texts 3 to 5 are the rows for
// buying, selling and leaving, at y 24, 40 and 56; Update relies on that order when it reads the
// window's index.
void TLcfShopScene::ShowChoice(bool first) {
    FMode = Choice;
    FHelpWindow.SetText("");
    FTalkWindow.Refresh();
    FTalkWindow.DrawText(FTextX, 8, FirstBytes(ShopText(first ? 1 : 2), FLineLength), 0, true);
    for (int i = 0; i < 3; ++i)
        FTalkWindow.DrawText(FTextX, 24 + 16 * i, FirstBytes("  " + ShopText(3 + i), FLineLength), 0, true);
    FTalkWindow.LeftMargin = FTextX + 6;
    FTalkWindow.ItemWidth = LcfgSystem->FaceVisible() ? 220 : 292;
    // Skips the spoken line above the choices, so that index 0 is the first choice.
    FTalkWindow.TopMargin = FTalkWindow.ItemHeight + 8;
    FTalkWindow.ItemCount = 3;
    FTalkWindow.SetInputEnabled(true);
}

// Entered from the choice, from a cancelled number prompt and after a purchase message. The talk
// window only carries text here, so its cursor is switched off.
void TLcfShopScene::ShowBuyList() {
    FMode = BuyList;
    FTalkWindow.SetActive(false);
    Say(6);
    FBuyWindow.Refresh();
    ShowItemInfo(FBuyWindow.CurrentItem());
}

void TLcfShopScene::ShowSellList() {
    FMode = SellList;
    FTalkWindow.SetActive(false);
    Say(9);
    // Filled before the refresh and before the current item is read, so both see the inventory as
    // it is now.
    FillSellEntries();
    FSellWindow.Refresh();
    ShowItemInfo(FSellWindow.CurrentItem());
}

// Item 0, as from an empty list, or an item without a record gives a blank help line and two
// counts of 0.
void TLcfShopScene::ShowItemInfo(int32_t item) {
    const TLcfItemItem* record = item > 0 ? LcfItem.Find(item) : nullptr;
    FHelpWindow.SetText(record ? record->Description : std::string());
    FCountWindow.Refresh();
    FCountWindow.DrawText(8, 8, LcfVocabulary.Term(kOwnedTerm), 1, true);
    FCountWindow.DrawText(8, 24, LcfVocabulary.Term(kEquippedTerm), 1, true);
    const bool known = record && LcfgPartyInfo;
    // An int32_t takes at most 11 characters and the terminator, so any count fits.
    char text[16];
    std::snprintf(text, sizeof text, "%2d", known ? LcfgPartyInfo->OwnedCount(item) : 0);
    FCountWindow.DrawText(116, 8, text, 0, true);
    std::snprintf(text, sizeof text, "%2d", known ? LcfgPartyInfo->EquippedCount(item) : 0);
    FCountWindow.DrawText(116, 24, text, 0, true);
}

// Reached only after CanBuy accepted the item, which ensures that the record and the party
// dereferenced here exist and that the maximum is at least 1.
void TLcfShopScene::ShowBuyNumber() {
    FMode = BuyNumber;
    Say(7);
    const int32_t item = FBuyWindow.CurrentItem();
    FNumberWindow.FSelling = 0;
    FNumberWindow.FItemId = item;
    FNumberWindow.FQuantity = 1;
    FNumberWindow.FMaximum = ShopBuyMaximum(*LcfItem.Find(item), LcfgPartyInfo->FGold, LcfgPartyInfo->OwnedCount(item));
    FNumberWindow.Refresh();
}

void TLcfShopScene::Buy() {
    const int32_t item = FNumberWindow.FItemId;
    // The upper bound is raised to 1 because std::clamp requires it not to lie below the lower
    // one.
    const int32_t quantity = std::clamp(FNumberWindow.FQuantity, 1, std::max(FNumberWindow.FMaximum, 1));
    LcfgPartyInfo->RemoveGold(static_cast<int32_t>(quantity * int64_t{ShopBuyPrice(*LcfItem.Find(item))}));
    LcfgPartyInfo->AddItem(item, quantity);
    FMode = Bought;
    Say(8);
    FGoldWindow.Refresh();
    ShowItemInfo(item);
    // Less gold and a larger holding can change which items may be bought, so the list is renewed
    // before it comes back.
    FBuyWindow.Refresh();
    FResult.Write(0);
    // Draw keeps showing the number window during the message, so it is refreshed without an item
    // rather than left on the finished trade.
    FNumberWindow.FItemId = 0;
    FNumberWindow.Refresh();
    FCountdown = TradeMessageFrames;
}

void TLcfShopScene::ShowSellNumber() {
    FMode = SellNumber;
    Say(10);
    const int32_t item = FSellWindow.CurrentItem();
    FNumberWindow.FSelling = 1;
    FNumberWindow.FItemId = item;
    FNumberWindow.FQuantity = 1;
    // The prompt offers no more than is owned and never more than 99 at once.
    FNumberWindow.FMaximum = std::min(LcfgPartyInfo->OwnedCount(item), MaxHolding);
    FNumberWindow.Refresh();
    // Kept apart from the list's cursor, which can rest on another item once the last piece is
    // sold, while the figures still refer to this one.
    FSoldItem = item;
}

void TLcfShopScene::Sell() {
    const int32_t item = FNumberWindow.FItemId;
    const int32_t quantity = std::clamp(FNumberWindow.FQuantity, 1, std::max(FNumberWindow.FMaximum, 1));
    // Worked out in 64 bits and capped before it is narrowed: 99 pieces at 30,000,000 would make
    // 2,970,000,000, more than an int32_t holds.
    const int64_t money = quantity * int64_t{ShopSellPrice(*LcfItem.Find(item))};
    LcfgPartyInfo->AddGold(static_cast<int32_t>(std::min<int64_t>(money, TLcfgPartyInfo::MaxGold)));
    LcfgPartyInfo->RemoveItem(item, quantity);
    FMode = Sold;
    Say(11);
    FGoldWindow.Refresh();
    FResult.Write(0);
    ShowItemInfo(item);
    // The sale may have removed an entry or changed its count, so the copy is rebuilt before the
    // list is drawn from it.
    FillSellEntries();
    FSellWindow.Refresh();
    FNumberWindow.FItemId = 0;
    FNumberWindow.Refresh();
    FCountdown = TradeMessageFrames;
}

void TLcfShopScene::Update() {
    if (!FStarted) {
        Start();
        if (!FStarted) return;
    }
    const TMultiInput& input = *MultiInput;
    // Both keys are read once and a single case runs per frame, so the press that opens a list
    // does not also pick from it. Decision wins when both come together.
    const bool decision = input.Triggered(ibDecision);
    const bool cancel = input.Triggered(ibCancel);
    // Cancelling a list returns to the choice only in a shop that both buys and sells; the other
    // kinds have no choice to return to, so the visit ends.
    const auto backFromList = [this] {
        PlaySystemSound(LcfSystem.CancelSound);
        if (FShopKind == 0) ShowChoice(false);
        else Leave();
    };
    switch (FMode) {
        case Choice:
            FTalkWindow.Update();
            if (decision) {
                PlaySystemSound(LcfSystem.DecisionSound);
                if (FTalkWindow.Index == 0) ShowBuyList();
                else if (FTalkWindow.Index == 1) ShowSellList();
                else Leave();
            } else if (cancel) {
                PlaySystemSound(LcfSystem.CancelSound);
                Leave();
            }
            break;
        case BuyList: {
            // The window's Update may move the cursor, so the item is compared before and after,
            // and the help line and counts are rewritten only on a change.
            const int32_t before = FBuyWindow.CurrentItem();
            FBuyWindow.Update();
            const int32_t item = FBuyWindow.CurrentItem();
            if (item != before) ShowItemInfo(item);
            if (decision) {
                // Owned 99 or more, or gold short: the maximum is 0.
                if (item != 0 && CanBuy(item)) {
                    PlaySystemSound(LcfSystem.DecisionSound);
                    ShowBuyNumber();
                } else {
                    PlaySystemSound(LcfSystem.BuzzerSound);
                }
            } else if (cancel) {
                backFromList();
            }
            break;
        }
        case BuyNumber:
        case SellNumber:
            FNumberWindow.Update();
            if (decision) {
                PlaySystemSound(LcfSystem.DecisionSound);
                if (FMode == BuyNumber) Buy();
                else Sell();
            } else if (cancel) {
                PlaySystemSound(LcfSystem.CancelSound);
                if (FMode == BuyNumber) ShowBuyList();
                else ShowSellList();
            }
            break;
        case Bought:
        case Sold:
            // Starting from 30, the list returns on the thirtieth Update after the trade; no key
            // shortens the message.
            if (FCountdown > 0) --FCountdown;
            if (FCountdown <= 0) {
                if (FMode == Bought) ShowBuyList();
                else ShowSellList();
            }
            break;
        case SellList: {
            const int32_t before = FSellWindow.CurrentItem();
            FSellWindow.Update();
            const int32_t item = FSellWindow.CurrentItem();
            if (item != before) ShowItemInfo(item);
            if (decision) {
                // Item 0 means there is nothing under the cursor; that and an item the shop does
                // not buy back both end in the buzzer.
                const TLcfItemItem* record = item != 0 ? LcfItem.Find(item) : nullptr;
                if (record && ShopBuysBack(*record)) {
                    PlaySystemSound(LcfSystem.DecisionSound);
                    ShowSellNumber();
                } else {
                    PlaySystemSound(LcfSystem.BuzzerSound);
                }
            } else if (cancel) {
                backFromList();
            }
            break;
        }
        default: break;
    }
}

// Draws the party into the panel with the map's own sprite cache, setting its transparency and
// grey state for each figure.
void TLcfShopScene::DrawParty(int32_t item) {
    if (!LcfgMap) return;
    TLcfCharSetGraphic& cache = LcfgMap->CharSetGraphic();
    TKestinBoard& board = *MainDraw->Board;
    const TLcfItemItem* record = item > 0 ? LcfItem.Find(item) : nullptr;
    const int32_t frameCount = LcfgSystem->FrameCount;
    for (int32_t n = 0; n < MembersShown(); ++n) {
        TLcfgPlayerItem* actor = Member(n);
        if (!actor) continue;
        const int32_t sheet = FigureSheet(cache, actor->GetCharSetName());
        cache.TransparencyLevel = actor->GetCharSetFlags();
        if (TKestinSheet* s = cache.SheetAt(sheet)) s->ColorControl1.Reset(true);
        // With no item to judge, nobody is greyed and all walk.
        const bool may = !record || ShopMayEquip(*actor, *record);
        // Each step lasts 12 frames and the cycle 48: frame 30 gives step 2. The unsigned cast
        // keeps the step within 0 to 3 even for a negative frame count.
        const int32_t walking = static_cast<int32_t>((static_cast<uint32_t>(frameCount) / 12) % 4);
        cache.Grey = !may;
        cache.DrawSprite(board, 200 + 32 * n, 68, sheet, actor->GetCharSetIndex(), 2, may ? walking : 1, 0);
        // The comparison icon is meant for equipment only; the range test relies on the item types
        // from Weapon to Accessory being consecutive.
        if (may && record && record->ItemType >= TLcfItemItem::Weapon && record->ItemType <= TLcfItemItem::Accessory) {
            const int32_t column = static_cast<int32_t>((static_cast<uint32_t>(frameCount) / 8) % 4);
            LcfSystemGraphic->DrawSmallIcon(208 + 32 * n, 60, column, ShopCompareRow(*actor, *record));
        }
    }
    // The cache is shared with the map, so grey must not stay on after the last figure.
    cache.Grey = false;
}

void TLcfShopScene::Draw() {
    if (!FStarted) return;
    FHelpWindow.Draw();
    if (FMode == Choice) {
        FBackWindow.Draw();
        FTalkWindow.Draw();
    } else {
        FTalkWindow.Draw();
        if (FMode == BuyList) FBuyWindow.Draw();
        else if (FMode == SellList) FSellWindow.Draw();
        else FNumberWindow.Draw();
        // The sell list covers the full width, including the strip from x 184 where these panels
        // stand.
        if (FMode != SellList) {
            FPartyWindow.Draw();
            FCountWindow.Draw();
            FGoldWindow.Draw();
            DrawParty(FMode == SellNumber || FMode == Sold ? FSoldItem : FBuyWindow.CurrentItem());
        }
    }
    // Drawn last, so that the face lies over the talk window.
    if (LcfgSystem->FaceVisible())
        MainDraw->Board->Draw(LcfgSystem->FMessageFaceRight ? 256 : 16, 176, LcfgSystem->FFaceSheet.BoundsRect(),
                              LcfgSystem->FFaceSheet);
}

}  // namespace zolmar
