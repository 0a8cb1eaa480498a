// The shop scene: quantities, prices, what the trades do to the gold and the
// inventory, the modes and the outcome the script reads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "data/LD_Vocabulary.h"
#include "scene_fixture.h"
#include "data/LD_EventScript.h"
#include "graphics/KestinPng.h"
#include "scenes/LS_Shop.h"
#include "startup/Globals.h"
#include "state/LGD_Map.h"
#include "support/test_skin.h"
#include "script/ScriptFrame.h"

namespace zolmar {
namespace {

namespace vk = platform::vk;
using test::Dagger;
using test::Helm;
using test::Sword;

// Drives the shop scene in process by pressing keys frame by frame, then reads its mode, its
// windows, the party and the result byte. SetUp pushes a script frame whose slot 2 stands for the
// shop command's outcome, and Open hands the scene a handle to that slot along with the order.
// Opening writes 1 there and a completed trade writes 0. Since the base fixture updates a scene
// only while it is the current one, SceneId has to be the shop's before any frame runs.
class ShopSceneTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        system_.SceneId = sceneId_ = sceneShop;
        scripter_ = std::make_unique<TLcfgScripter>();
        frame_ = &scripter_->PushFrame(TLcfEventScriptList{}, 0, false);
        // 7 is neither of the outcomes the shop writes, so a later 0 or 1 must have come from the
        // scene.
        frame_->SetResult(2, 7);
    }
    // Opens a shop of the kind on the items and runs its first update (the fade in).
    void Open(int32_t kind, std::vector<int32_t> items, int32_t set = 0) {
        // Leaving the shop sets the scene back to the field, so a test that opens a second shop
        // needs this set again.
        system_.SceneId = sceneShop;
        shop_.Prepare({kind, set, std::move(items), TResultRef(*scripter_, *frame_, 2)});
        Frame(shop_);
    }
    uint8_t Result() const { return frame_->Result(2); }

    TLcfShopScene shop_;
    std::unique_ptr<TLcfgScripter> scripter_;
    TLcfgScriptData* frame_ = nullptr;
};

TEST_F(ShopSceneTest, QuantityIsBoundedByTheGoldAndAHoldingOf99) {
    LcfItem.Find(Sword)->Price = 100;
    party_.FGold = 250;
    party_.AddItem(Sword, 97);
    Open(1, {Sword});
    EXPECT_EQ(shop_.FMode, TLcfShopScene::BuyList);
    EXPECT_EQ(Result(), 1);
    Press(shop_, vk::Return);
    ASSERT_EQ(shop_.FMode, TLcfShopScene::BuyNumber);
    // Both limits give 2 here: 250 gold pays for two at 100, and 97 held leaves room for two below
    // 99.
    EXPECT_EQ(shop_.FNumberWindow.FMaximum, 2);
    Press(shop_, vk::Right);
    EXPECT_EQ(shop_.FNumberWindow.FQuantity, 2);
    // Up takes a larger step than Right but stops at the maximum, so 2 stays 2. Down likewise
    // stops at 1.
    Press(shop_, vk::Up);
    EXPECT_EQ(shop_.FNumberWindow.FQuantity, 2);
    Press(shop_, vk::Down);
    EXPECT_EQ(shop_.FNumberWindow.FQuantity, 1);
    Press(shop_, vk::Up);
    Press(shop_, vk::Return);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::Bought);
    EXPECT_EQ(party_.FGold, 50);
    EXPECT_EQ(party_.OwnedCount(Sword), 99);
    EXPECT_EQ(Result(), 0);
}

TEST_F(ShopSceneTest, AHoldingOf99OrGoldShortBuzzes) {
    LcfItem.Find(Sword)->Price = 100;
    LcfItem.Find(Dagger)->Price = 10;
    party_.FGold = 50;
    party_.AddItem(Dagger, 99);
    Open(1, {Sword, Dagger});
    // A refused purchase never reaches the number window, so the mode, the gold and the result of
    // 1 written on opening all stay as they were.
    Press(shop_, vk::Return);  // 50 gold for 100
    EXPECT_EQ(shop_.FMode, TLcfShopScene::BuyList);
    Press(shop_, vk::Down);
    EXPECT_EQ(shop_.FBuyWindow.CurrentItem(), Dagger);
    Press(shop_, vk::Return);  // 99 held
    EXPECT_EQ(shop_.FMode, TLcfShopScene::BuyList);
    EXPECT_EQ(party_.FGold, 50);
    EXPECT_EQ(Result(), 1);
}

TEST_F(ShopSceneTest, SellingPaysHalfThePriceRoundedDown) {
    LcfItem.Find(Sword)->Price = 15;
    party_.AddItem(Sword, 5);
    // A shop that just buys from the party needs no items in its order, as its list comes from the
    // inventory.
    Open(2, {});
    ASSERT_EQ(shop_.FMode, TLcfShopScene::SellList);
    Press(shop_, vk::Return);
    ASSERT_EQ(shop_.FMode, TLcfShopScene::SellNumber);
    EXPECT_EQ(shop_.FNumberWindow.FMaximum, 5);
    Press(shop_, vk::Right, 2);
    // Two presses raise the quantity from 1 to 3. Half of 15 is rounded down for each piece, so
    // the total is 3 x 7 = 21 and not 22, which half of 45 would give.
    EXPECT_EQ(shop_.FNumberWindow.Total(), 21);
    Press(shop_, vk::Return);
    EXPECT_EQ(party_.FGold, 21);
    EXPECT_EQ(party_.OwnedCount(Sword), 2);
    EXPECT_EQ(shop_.FSoldItem, Sword);
    EXPECT_EQ(Result(), 0);
}

// A price of 0 or less moves no money: such items are given away, and the
// shop does not take them back.
TEST_F(ShopSceneTest, PricesOfZeroOrLessMoveNoMoney) {
    struct Case {
        int32_t price;
        int32_t held;
        int32_t maximum;
    };
    // With no price to limit it the maximum is the room left below 99: 99 - 0 = 99 and 99 - 90 =
    // 9. The negative price behaves like 0 and adds no gold.
    for (const Case& c : {Case{0, 0, 99}, Case{0, 90, 9}, Case{-40, 0, 99}}) {
        SCOPED_TRACE(c.price);
        // The party carries over between rounds, so its inventory and members are set up anew
        // before each case.
        party_.SetDefaults();
        party_.AddMember(1);
        LcfItem.Find(Sword)->Price = c.price;
        party_.FGold = 30;
        if (c.held) party_.AddItem(Sword, c.held);
        TLcfShopScene shop;
        system_.SceneId = sceneShop;
        shop.Prepare({0, 0, {Sword}, {}});
        Frame(shop);
        Press(shop, vk::Return);  // buy
        Press(shop, vk::Return);
        ASSERT_EQ(shop.FMode, TLcfShopScene::BuyNumber);
        EXPECT_EQ(shop.FNumberWindow.FMaximum, c.maximum);
        // Ten presses are enough to go from 1 to 99, and the maximum stops them there or earlier.
        Press(shop, vk::Up, 10);
        Press(shop, vk::Return);
        EXPECT_EQ(party_.FGold, 30);
        EXPECT_EQ(party_.OwnedCount(Sword), c.held + c.maximum);
        // The trade message has to run out first, so that Escape reaches the buy list and returns
        // to the choice.
        Frames(shop, TLcfShopScene::TradeMessageFrames);
        Press(shop, vk::Escape);  // back to the choice
        Press(shop, vk::Down);
        Press(shop, vk::Return);  // sell
        ASSERT_EQ(shop.FMode, TLcfShopScene::SellList);
        Press(shop, vk::Return);
        EXPECT_EQ(shop.FMode, TLcfShopScene::SellList) << "the shop does not buy it back";
        EXPECT_EQ(party_.FGold, 30);
    }
}

TEST_F(ShopSceneTest, TheTradeMessageStaysThirtyFrames) {
    LcfItem.Find(Sword)->Price = 1;
    party_.FGold = 10;
    Open(1, {Sword});
    Press(shop_, vk::Return);
    // A single frame is used instead of Press, whose extra frame with the key up would already
    // count towards the message and shift the limits below by one.
    Frame(shop_, {vk::Return});  // bought on this frame
    ASSERT_EQ(shop_.FMode, TLcfShopScene::Bought);
    Frames(shop_, TLcfShopScene::TradeMessageFrames - 1);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::Bought);
    Frame(shop_);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::BuyList);
}

TEST_F(ShopSceneTest, CancellingTheListLeavesOrReturnsToTheChoice) {
    Open(1, {Sword});
    Press(shop_, vk::Escape);
    EXPECT_EQ(system_.SceneId, sceneField);
    // A cleared FStarted lets the same scene object be opened again, as the second half of this
    // test does.
    EXPECT_EQ(shop_.FStarted, 0);

    system_.SceneId = sceneShop;
    Open(0, {Sword});
    EXPECT_EQ(shop_.FMode, TLcfShopScene::Choice);
    Press(shop_, vk::Return);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::BuyList);
    Press(shop_, vk::Escape);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::Choice);
    EXPECT_EQ(system_.SceneId, sceneShop);
}

TEST_F(ShopSceneTest, AKindOutsideTheThreeOpensNothing) {
    for (int32_t kind : {3, -1}) {
        system_.SceneId = sceneShop;
        // The 7 is put back for each kind, otherwise the 1 left by the first round would satisfy
        // the check in the second.
        frame_->SetResult(2, 7);
        Open(kind, {Sword});
        EXPECT_EQ(system_.SceneId, sceneField);
        EXPECT_EQ(shop_.FStarted, 0);
        EXPECT_EQ(Result(), 1) << "the script takes its not-traded branch";
    }
}

TEST_F(ShopSceneTest, ItemsTheDatabaseLacksAreNotOffered) {
    Open(1, {0, Sword, 999, Helm, -3});
    // Ids 0, 999 and -3 are dropped and the rest keep the order of the script, so the cursor
    // starts on the first item that exists.
    EXPECT_EQ(shop_.FItems, (std::vector<int32_t>{Sword, Helm}));
    EXPECT_EQ(shop_.FBuyWindow.CurrentItem(), Sword);
}

TEST_F(ShopSceneTest, AMessageSetOutsideTheThreeSpeaksWithTheFirst) {
    auto& first = const_cast<TLcfVocabularyShop&>(*LcfVocabulary.ShopMessages(0));
    auto& third = const_cast<TLcfVocabularyShop&>(*LcfVocabulary.ShopMessages(2));
    first.Texts[0] = "Bienvenue";
    third.Texts[0] = "Hola";
    for (auto [set, greeting] : {std::pair{2, "Hola"}, {3, "Bienvenue"}, {-1, "Bienvenue"}}) {
        shop_.Prepare({0, set, {}, {}});
        // ShopText counts from 1, so text 1 is Texts[0]. Sets 3 and -1 both fall back to set 0.
        EXPECT_EQ(shop_.ShopText(1), greeting) << set;
    }
}

TEST_F(ShopSceneTest, TheResultHandleOutlivesNoFrame) {
    LcfItem.Find(Sword)->Price = 1;
    party_.FGold = 10;
    Open(1, {Sword});
    // The shop still holds its handle when the frame goes away. The trade must complete all the
    // same, with the write of its outcome going nowhere.
    scripter_.reset();  // the script's interpreter is gone (its map was left)
    frame_ = nullptr;
    Press(shop_, vk::Return);
    Press(shop_, vk::Return);
    EXPECT_EQ(shop_.FMode, TLcfShopScene::Bought);
    EXPECT_EQ(party_.OwnedCount(Sword), 1);
}

TEST_F(ShopSceneTest, AFaceMovesAndShortensTheShopkeepersText) {
    // A face on the left pushes the text from x 8 to 80, while one on the right leaves it at 8.
    // Either way the line shrinks from 50 to 38.
    for (auto [face, right, x, length] : {std::tuple{false, 0, 8, 50}, {true, 0, 80, 38}, {true, 1, 8, 38}}) {
        system_.FMessageFaceName = face ? "Faces" : "";
        system_.FScriptMessage = 1;
        system_.FMessageFaceRight = right;
        system_.SceneId = sceneShop;
        Open(0, {});
        EXPECT_EQ(shop_.FTextX, x);
        EXPECT_EQ(shop_.FLineLength, length);
        shop_.Reset();
    }
}

// The figures stand over the party window, 32 pixels apart: a member who may
// equip the item in full colour, one who may not in grey.
TEST_F(ShopSceneTest, FiguresOfMembersWhoCannotEquipTheItemAreGrey) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("zolmar-shop-" + std::to_string(::getpid()));
    fs::create_directories(folder / "CharSet");
    Bitmap sheet;
    sheet.reset(288, 256, 8);
    testing::SetColour(sheet, 1, 248, 0, 0);
    // Every pixel is the same red, so the check does not depend on which cell of the sheet a
    // figure uses.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 288; ++x) sheet.row(y)[x] = 1;
    WritePngImage(sheet, (folder / "CharSet" / "Hero.png").string());
    const std::string savedFolder = GameFolder;
    GameFolder = folder.string() + "/";
    TLcfgMap map;
    LcfgMap = &map;
    for (int32_t id : {1, 2}) LcfPlayer.Find(id)->FaceSheetName.clear();
    party_.AddMember(2);
    TLcfItemItem& sword = *LcfItem.Find(Sword);
    sword.UsableByActor.Resize(2);
    sword.UsableByActor.Bytes[1] = 0;  // not actor 2
    Open(1, {Sword});
    Frame(shop_);
    const auto pixel = [&](int x, int y) {
        // The board holds 5-6-5 pixels. Shifting green by 6 drops its lowest bit, which leaves
        // three 5-bit values that are equal for a grey.
        const uint16_t p = draw_->Board->ScanLine(y)[x];
        return std::array<int, 3>{(p >> 11) & 31, (p >> 6) & 31, p & 31};
    };
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const int x = 200 + 32 * n;
        const auto inside = pixel(x - 4, 50), outside = pixel(x - 4, 30);
        EXPECT_NE(inside, outside) << "the figure is drawn from y 36 to 67";
        if (n == 0) {
            // Red 248 becomes 31 in five bits, well above 25, and green stays near 0.
            EXPECT_GT(inside[0], 25) << "in colour";
            EXPECT_LT(inside[1], 4);
        } else {
            EXPECT_EQ(inside[0], inside[1]) << "in grey";
            EXPECT_EQ(inside[1], inside[2]);
        }
    }
    EXPECT_FALSE(map.CharSetGraphic().Grey) << "the grey flag is cleared after the last member";
    // LcfgMap points at a local, so it is cleared before the map goes out of scope. The checks
    // above are all EXPECT, so a failed one still reaches this cleanup.
    LcfgMap = nullptr;
    GameFolder = savedFolder;
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zolmar
