// The battle on the screen against expected pictures, in each of the three
// window layouts: the party's command input, a damage popup over the troop
// and the victory line. The battle runs with scripted keys on a headless
// display; its pictures are drawn by battle_pictures.h.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "battle/BattleShow.h"
#include "battle/LS_Battle.h"
#include "battle_draw_fixture.h"
#include "battle_pictures.h"
#include "data/LD_Ground.h"
#include "data/LD_Vocabulary.h"
#include "graphics/KestinPng.h"
#include "input/MultiInput.h"
#include "platform/VirtualKeys.h"
#include "startup/Globals.h"
#include "state/LGD_Screen.h"
#include "support/golden_image.h"
#include "windows/MessageWindow.h"

namespace zolmar::test {
namespace {

namespace fs = std::filesystem;

struct GoldenBattle {
    std::string name;
    int32_t layout;
    int32_t style;    // 1: small windows
    uint8_t option;   // 1: translucent windows
    std::map<int, int> keys;         // frame -> key pressed during that frame
    std::map<int, std::string> shots;  // frame -> picture name
    int frames;
    // The battle's terrain: 0 the backdrop picture; 1 a layered backdrop
    // whose clouds scroll, under a shaken screen (the tone is the unit
    // tests' business).
    int32_t terrain = 0;
};

void PrintTo(const GoldenBattle& c, std::ostream* os) { *os << c.name; }

class BattleGolden : public BattleDrawTest, public ::testing::WithParamInterface<GoldenBattle> {
protected:
    void SetUp() override {
        BattleDrawTest::SetUp();
        dir_ = fs::temp_directory_path() / ("zolmar-battle-golden-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir_);
        for (const char* folder : {"Monster", "Backdrop", "FaceSet", "Frame"}) fs::create_directories(dir_ / "game" / folder);
        WritePngImage(testing::MakeClouds(), (dir_ / "game" / "Frame" / "clouds.png").string());
        WritePngImage(testing::MakeHills(), (dir_ / "game" / "Frame" / "hills.png").string());
        WritePngImage(testing::MakeMonster(), (dir_ / "game" / "Monster" / "blob.png").string());
        WritePngImage(testing::MakeBackdrop(), (dir_ / "game" / "Backdrop" / "plain.png").string());
        WritePngImage(testing::MakeFaces(), (dir_ / "game" / "FaceSet" / "faces.png").string());
        savedFolder_ = GameFolder;
        GameFolder = (dir_ / "game").string() + "/";
        graphic_.SystemSheet.LoadFromBitmap(testing::MakeSkin());
        graphic_.System2Sheet.LoadFromBitmap(testing::MakeSystem2());

        draw_->SetFrameRate(60);
        input_ = std::make_unique<TMultiInput>(platform_->input());
        MultiInput = input_.get();
        oldPlayers_ = LcfgPlayer;
        LcfgPlayer = &actors_;
        LcfMessageWindow = &messageWindow_;
        for (int32_t id : {1, 2}) {
            LcfPlayer.Find(id)->FaceSheetName = "faces";
            LcfPlayer.Find(id)->FaceIndex = id - 1;
            Actor(id).SetBattleCommand(0, 1);
            Actor(id).SetBattleCommand(1, 0);
            Actor(id).FX = Actor(id).FHomeX = 250;
        }
        party_.AddMember(1);
        party_.AddMember(2);
        Actor(2).FHp = 37;
        LcfBattle.Commands.SetCount(1);
        LcfBattle.Commands.Find(1)->Name = "Attaque";
        TLcfMonGroupItem& troop = *LcfMonGroup.Find(1);
        troop.Members.SetCount(2);
        for (int32_t i = 0; i < 2; ++i) {
            troop.MemberAt(i)->MonsterID = 1;
            troop.MemberAt(i)->X = 80 + 70 * i;
            troop.MemberAt(i)->Y = 80 + 20 * i;
        }
        TLcfMonsterItem& monster = MonsterRecord(1);
        monster.Name = "Blob";
        monster.GraphicName = "blob";
        monster.MaxHp = 1;
        monster.Agility = 1;
        monster.Exp = 7;
        monster.Gold = 30;
        const std::pair<int32_t, const char*> terms[] = {
            {0x05, "Victoire!"}, {0x07, "points d'exp\xe9rience"}, {0x26, "Des monstres approchent."},
            {0x27, "Raté"},     {0x65, "Combat"},              {0x66, "Auto"},
            {0x67, "Fuite"},    {0x77, "Rang"},                 {0x81, "PV"},
            {0x82, "PM"}};
        for (const auto& [chunk, text] : terms) LcfVocabulary.SetTerm(chunk, text);
        const GoldenBattle& c = GetParam();
        if (c.terrain) {
            LcfGround.SetCount(1);
            TLcfGroundItem& ground = *LcfGround.Find(1);
            ground.BackdropType = TLcfGroundItem::LayeredBackdrop;
            ground.BackLayerName = "clouds";
            ground.BackLayerHScroll = 1;
            ground.BackLayerHSpeed = -8;  // two pixels a frame to the right
            ground.UseFrontLayer = 1;
            ground.FrontLayerName = "hills";
            screen_.FShakeX = 5;
            LcfgScreen = &screen_;
        }
        LcfBattle.WindowLayout = c.layout;
        LcfBattle.WindowStyle = c.style;
        LcfBattle.WindowOption = c.option;
        scene_ = std::make_unique<TLcfBattleScene>();
        scene_->SetView(std::make_unique<TBattleShow>());
        system_.SceneId = sceneBattle;
    }
    void TearDown() override {
        scene_.reset();
        LcfgScreen = nullptr;
        LcfMessageWindow = nullptr;
        LcfgPlayer = oldPlayers_;
        MultiInput = nullptr;
        GameFolder = savedFolder_;
        BattleDrawTest::TearDown();
        if (!HasFailure()) fs::remove_all(dir_);
    }

    fs::path dir_;
    std::string savedFolder_;
    std::unique_ptr<TMultiInput> input_;
    std::unique_ptr<TLcfBattleScene> scene_;
    TLcfMessageWindow messageWindow_;
    TLcfgScreen screen_;
    TLcfgPlayer* oldPlayers_ = nullptr;
};

TEST_P(BattleGolden, MatchesTheExpectedPictures) {
    const GoldenBattle& c = GetParam();
    FrameCapture capture;
    for (const auto& [frame, name] : c.shots) capture.screenshots[static_cast<uint64_t>(frame)] = (dir_ / (name + ".png")).string();
    capture.stopAfter = static_cast<uint64_t>(c.frames);
    draw_->SetCapture(capture);
    // The key of the next frame goes down as a frame ends, whichever loop of
    // the battle runs it, and comes up at the end of that frame.
    draw_->OnEndOfFrame = [&](uint64_t frame) {
        platform_->input().releaseAll();
        if (auto key = c.keys.find(static_cast<int>(frame) + 1); key != c.keys.end())
            platform_->input().setKey(key->second, true);
    };
    TBattleSetup setup;
    setup.TroopId = 1;
    setup.BackdropName = "plain";
    setup.TerrainId = c.terrain;
    scene_->SetUp(std::move(setup));
    // The run ends after its last frame, in whichever loop of the battle.
    try {
        while (system_.SceneId == sceneBattle) {
            input_->Update();
            scene_->Update();
            scene_->DrawFrame();
        }
    } catch (const EKestinDrawAbort&) {
    }
    draw_->OnEndOfFrame = nullptr;
    for (const auto& [frame, name] : c.shots) {
        SCOPED_TRACE(name);
        testing::ExpectMatchesGolden(dir_ / (name + ".png"),
                                     fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "battle" / "golden" / c.name / (name + ".png"));
    }
}

// The same keys in every layout: the decision key every 20 frames from frame
// 150 on, which fights, picks the actor, attacks and aims at the first
// monster, twice over, and then turns the victory lines. The troop's two
// monsters fall to a blow each.
const std::map<int, int> Decisions = [] {
    std::map<int, int> keys;
    for (int frame = 150; frame < 700; frame += 20) keys[frame] = platform::vk::Return;
    return keys;
}();

// At 140 the party command waits (layouts 1 and 2) while the gauges fill; at
// 260 an actor's commands are open; then the second monster fades under its
// damage popup, and the victory line shows.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BattleGolden,
    ::testing::Values(
        GoldenBattle{"layout0", 0, 0, 0, Decisions,
                     {{140, "command_input"}, {260, "actor_command"}, {340, "popup"}, {440, "victory"}}, 450},
        GoldenBattle{"layout1", 1, 0, 1, Decisions,
                     {{140, "command_input"}, {260, "actor_command"}, {420, "popup"}, {560, "victory"}}, 570},
        GoldenBattle{"layout2", 2, 1, 0, Decisions,
                     {{140, "command_input"}, {260, "actor_command"}, {420, "popup"}, {600, "victory"}}, 610},
        // The terrain's layers: the clouds two pixels further right a frame apart.
        GoldenBattle{"terrain", 1, 0, 0, {}, {{60, "clouds"}, {61, "clouds_moved"}}, 62, 1}),
    [](const ::testing::TestParamInfo<GoldenBattle>& info) { return info.param.name; });

}  // namespace
}  // namespace zolmar::test
