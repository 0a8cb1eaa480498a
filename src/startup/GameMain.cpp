/*
 * Runs the game from start to exit. RunPlayer settles the folder, the code page, the runtime
 * package and the platform, then builds one TFormLcfGameMain, which owns the drawing, input, game
 * state and scenes. FormCreate must come before FormShow, because the second hangs hooks on the
 * draw object made by the first. KestinDrawMain, reached through that object's OnMain, resets the
 * game and plays its frames. Other code finds the owned objects through global pointers that are
 * set after construction and cleared by FormDestroy, and a scene change is a write to
 * LcfgSystem->SceneId.
 */
#include "startup/GameMain.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "audio/AudioHarmony.h"
#include "audio/Harmony.h"
#include "battle/LGD_Player.h"
#include "battle/BattleCommands.h"
#include "battle/LS_Battle.h"
#include "battle/BattleShow.h"
#include "data/LD_DataBase.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/VirtualKeys.h"
#include "scenes/LS_Debug.h"
#include "scenes/LS_GameOver.h"
#include "scenes/LS_Menu.h"
#include "scenes/LS_Name.h"
#include "scenes/LS_SaveFile.h"
#include "scenes/LS_Shop.h"
#include "scenes/LS_Title.h"
#include "scenes/PartyActorView.h"
#include "scenes/SaveCommand.h"
#include "scenes/SceneCommands.h"
#include "script/CommandTable.h"
#include "script/LGD_CmnEvent.h"
#include "script/LGD_Scripter.h"
#include "script/MessageWindowLinks.h"
#include "startup/BattleTest.h"
#include "startup/GameCodePage.h"
#include "startup/GameFolder.h"
#include "startup/GameMainState.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "startup/Scene.h"
#include "startup/TestCard.h"
#include "state/LGD_Event.h"
#include "state/LGD_Map.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_Ship.h"
#include "state/LGD_System.h"
#include "state/LGD_Teleport.h"
#include "state/LS_Field.h"
#include "windows/ActorView.h"
#include "windows/GameWindows.h"
#include "windows/MessagePool.h"
#include "windows/MessageWindow.h"

namespace zolmar {

namespace {

// Lets the free functions SceneById and ResetGame reach the form. The constructor sets it, and the
// destructor clears it only while it still points to the form being destroyed.
TFormLcfGameMain* FormLcfGameMain = nullptr;

const char* const kDefaultTitle = "Sin t\u00edtulo";

// The field's and the party's links to the actors' runtime state.
void ConnectActors() {
    // Looks the actor up at every call and keeps no pointer, so the links below answer with 0,
    // false or no change once LcfgPlayer is null or the id is unknown.
    auto actor = [](int32_t id) -> TLcfgPlayerItem* { return LcfgPlayer ? LcfgPlayer->Find(id) : nullptr; };
    // Members without an actor are skipped, and without a party nothing is visited.
    auto eachMember = [actor](auto visit) {
        for (int32_t i = 0; LcfgPartyInfo && i < LcfgPartyInfo->MemberCount(); ++i)
            if (TLcfgPlayerItem* member = actor(LcfgPartyInfo->MemberId(i))) visit(*member);
    };
    // For an unknown actor the output arguments stay as the caller set them.
    PartyLinks.MemberSprite = [actor](int32_t id, std::string& sheet, int32_t& index, int32_t& transparency) {
        if (TLcfgPlayerItem* a = actor(id)) {
            sheet = a->GetCharSetName();
            index = a->GetCharSetIndex();
            transparency = a->GetCharSetFlags();
        }
    };
    // The result tells whether the damage was applied: -5 adds 5 HP and gives false, protective
    // armour gives false, and otherwise DamageHp runs and the result is true.
    PartyLinks.TerrainDamage = [actor](int32_t id, int32_t damage) {
        TLcfgPlayerItem* a = actor(id);
        if (!a) return false;
        if (damage < 0) {
            a->AddHp(-damage);
            return false;
        }
        if (a->ArmorNoTerrainDamage()) return false;
        a->DamageHp(damage, false);
        return true;
    };
    PartyLinks.StepEffects = [eachMember] { eachMember([](TLcfgPlayerItem& a) { a.ApplyFieldConditionEffects(); }); };
    MemberLinks.Face = [actor](int32_t id, std::string& face, int32_t& index) {
        if (TLcfgPlayerItem* a = actor(id)) {
            face = a->GetFaceName();
            index = a->GetFaceIndex();
        }
    };
    MemberLinks.Agility = [actor](int32_t id) { return actor(id) ? actor(id)->GetAgility() : 0; };
    MemberLinks.Level = [actor](int32_t id) { return actor(id) ? actor(id)->GetLevel() : 0; };
    // The order is HP, maximum HP, SP, maximum SP; an unknown actor gives four zeros.
    MemberLinks.Points = [actor](int32_t id) {
        TLcfgPlayerItem* a = actor(id);
        return a ? std::array<int32_t, 4>{a->FHp, a->GetMaxHp(), a->FSp, a->GetMaxSp()} : std::array<int32_t, 4>{};
    };
    // Counts slots, each comparison adding 0 or 1, so an item worn in two slots counts as 2.
    MemberLinks.Equipped = [actor](int32_t id, int32_t itemId) {
        int32_t count = 0;
        if (TLcfgPlayerItem* a = actor(id))
            for (int32_t slot = 0; slot < TLcfgPlayerItem::SlotCount; ++slot) count += a->GetEquipment(slot) == itemId;
        return count;
    };
    MemberLinks.MayUseNow = [actor](int32_t id, int32_t itemId) {
        TLcfgPlayerItem* a = actor(id);
        return a && a->CanUseItem(itemId) && a->CanAct();
    };
    // Starts from false, so an empty party counts as not alive.
    FieldLinks.PartyAlive = [eachMember] {
        bool alive = false;
        eachMember([&](TLcfgPlayerItem& a) { alive |= a.IsAlive(); });
        return alive;
    };
    FieldLinks.RecoverParty = [eachMember] { eachMember([](TLcfgPlayerItem& a) { a.RecoverAll(); }); };
}

// The ini file named after the executable: beside it, else in the game folder.
std::string ExeNamedIni() {
    // An executable named play.exe looks for play.ini. The result is empty when neither folder
    // holds the file.
    std::filesystem::path exe = platform::executablePath();
    std::string name = exe.stem().string() + ".ini";
    std::string beside = FindFileIgnoringCase(ExeFolder(), name);
    return beside.empty() ? FindFileIgnoringCase(GameFolder, name) : beside;
}

}  // namespace

// Only publishes the form; the real work waits for FormCreate and FormShow. If those throw, the
// form is already fully constructed, so its destructor still releases what they made.
TFormLcfGameMain::TFormLcfGameMain(platform::Platform& platform, StartupOptions options)
    : platform_(platform), options_(std::move(options)) {
    FormLcfGameMain = this;
}

TFormLcfGameMain::~TFormLcfGameMain() {
    // Done by hand instead of leaving it to the members' destructors, so that each global pointer
    // is cleared together with its object.
    FormDestroy();
    if (FormLcfGameMain == this) FormLcfGameMain = nullptr;
}

// Null for an id out of range and for a slot still empty, as all are before FormShow; callers have
// to check.
TLcfScene* TFormLcfGameMain::Scene(int id) const {
    return id >= 0 && id < sceneCount ? scenes_[id].get() : nullptr;
}

// An id out of range is ignored, and the scene passed in is then destroyed.
void TFormLcfGameMain::SetScene(int id, std::unique_ptr<TLcfScene> scene) {
    if (id >= 0 && id < sceneCount) scenes_[id] = std::move(scene);
}

void TFormLcfGameMain::FormCreate() {
    draw_ = std::make_unique<TKestinDraw>(platform_);
    MainDraw = draw_.get();
    draw_->OnMain = [this] { KestinDrawMain(); };
    draw_->SetFrameRate(60);
    draw_->SetMaxLag(20);
    draw_->SetScreenZoom(true);
    draw_->SetUseMovie(true);

    // Worked out before IsTestPlay, which includes it: a battle test is also a test play and so
    // shows no logo.
    IsBattleTest = options_.argument(1) == "BattleTest" || options_.battleTest.has_value();
    IsTestPlay = IsBattleTest || options_.argument(1) == "TestPlay" || options_.testPlay;
    ShowLogo = !IsTestPlay;
    ShowTitle = options_.argument(2) != "HideTitle";
    // An explicit --window or --fullscreen beats the third positional argument; with neither, the
    // game starts full screen.
    bool windowed = options_.windowed.value_or(options_.argument(3) == "Window");
    draw_->SetScreenMode(windowed ? TScreenMode::smWindow : TScreenMode::smFullScreen);

    ExeIsReadOnly = platform::isReadOnly(platform::executablePath());
    draw_->Initialize();
    // GameFolder must already be chosen, which RunPlayer does before it makes the form.
    GameFolderName = FolderName(GameFolder);

    // The ini's title is in the game's code page; the default is our own text.
    platform::IniFile ini(ExeNamedIni());
    std::string title = ini.readString("ZOLMAR", "GameTitle", "");
    caption_ = title.empty() ? kDefaultTitle : platform::toUtf8(title);
    platform_.display().setCaption(caption_);
}

// Builds everything the game runs on, publishing most objects through a global pointer right after
// construction so that later steps can reach them. FormDestroy takes them down in the opposite
// order, so an object added here needs its place there too.
void TFormLcfGameMain::FormShow() {
    // Audio failures leave the game silent, never stopped.
    audioCreated_ = HarmonyCreate();
    HarmonyInitMidi();
    HarmonyInitWave();
    // A movie's sound plays through the same mix as the music.
    draw_->AddMovieSound = [](std::shared_ptr<platform::MixerSource> source) {
        if (TAudioHarmony* audio = CurrentAudioHarmony(); audio && audio->Mixer()) audio->Mixer()->addSource(std::move(source));
    };
    draw_->RemoveMovieSound = [](std::shared_ptr<platform::MixerSource> source) {
        if (TAudioHarmony* audio = CurrentAudioHarmony(); audio && audio->Mixer()) audio->Mixer()->removeSource(source);
    };

    // Seeded before the game state is built, so random draws during the set-up also follow --seed.
    // Without a seed the clock gives a different start each run.
    platform::seedRandom(options_.seed.value_or(static_cast<uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count())));

    // The callback reads draw_, so the input object must be gone before the draw object is;
    // FormDestroy keeps to that.
    input_ = std::make_unique<TMultiInput>(platform_.input(), [this] { return draw_->Active(); });
    MultiInput = input_.get();
    mapTree_ = std::make_unique<TLcfMapTree>();
    LcfMapTree = mapTree_.get();
    map_ = std::make_unique<TLcfMap>(0);
    LcfMap = map_.get();
    LcfMapTree->Load();
    LcfDataBase.Load();
    system_ = std::make_unique<TLcfgSystem>();
    LcfgSystem = system_.get();
    actors_ = std::make_unique<TLcfgPlayer>();
    LcfgPlayer = actors_.get();
    partyInfo_ = std::make_unique<TLcfgPartyInfo>();
    LcfgPartyInfo = partyInfo_.get();
    teleport_ = std::make_unique<TLcfgTeleport>();
    LcfgTeleport = teleport_.get();
    scripter_ = std::make_unique<TLcfgScripter>();
    LcfgScripter = scripter_.get();
    battleScripter_ = std::make_unique<TLcfgBattleScripter>();
    LcfgBattleScripter = battleScripter_.get();
    commonEvents_ = std::make_unique<TLcfgCommonEvent>();
    LcfgCommonEvent = commonEvents_.get();
    LcfgCommonEvent->ResetList();
    // Before the map state: its event list is made by the scripts' links.
    ConnectScripts();
    gameMap_ = std::make_unique<TLcfgMap>();
    LcfgMap = gameMap_.get();
    party_ = std::make_unique<TLcfgParty>();
    LcfgParty = party_.get();
    // The kind less 1 is the index, so vkBoat has to be 1 for the boat to land in slot 0, where
    // LcfgBoat points.
    for (int kind = vkBoat; kind <= vkAirship; ++kind) vehicles_[kind - 1] = std::make_unique<TLcfgShip>(kind);
    LcfgBoat = vehicles_[0].get();
    LcfgShip = vehicles_[1].get();
    LcfgAirship = vehicles_[2].get();
    ConnectFieldState();
    ConnectActors();
    // What the list windows read of the party, and the gold its window shows.
    actorView_ = std::make_unique<TPartyActorView>();
    LcfActorView = actorView_.get();
    TLcfGoldWindow::PartyGold = [] { return LcfgPartyInfo ? LcfgPartyInfo->FGold : 0; };
    // The game's look; loaded again by the system state when a game changes it.
    systemGraphic_ = std::make_unique<TLcfSystemGraphic>();
    LcfSystemGraphic = systemGraphic_.get();
    // Must be set before RefreshSystemGraphic below, which needs a loader to bring in the first
    // graphics. The null check matters at the end, when the system state outlives the graphic.
    LcfgSystem->SystemGraphicLoader = [](const TSystemGraphicChoice& choice) {
        if (!LcfSystemGraphic) return;
        LcfSystemGraphic->Tiled = choice.Tiled;
        LcfSystemGraphic->SetFont(choice.Font);
        LcfSystemGraphic->LoadGraphics(choice.Name, choice.Name2, choice.Frame);
    };
    LcfgSystem->RefreshSystemGraphic();
    messagePool_ = std::make_unique<TLcfMessagePool>();
    LcfMessagePool = messagePool_.get();
    messageWindow_ = std::make_unique<TLcfMessageWindow>();
    LcfMessageWindow = messageWindow_.get();
    ConnectMessageWindow();
    // Scenes that are not built yet show the test card in their place.
    for (int id = 0; id < sceneCount; ++id) scenes_[id] = std::make_unique<TTestCardScene>(id);
    // The raw pointer is taken before the move, after which the local owner is empty. The
    // assignment then destroys the test card that held the slot; the battle scene below follows
    // the same steps.
    auto field = std::make_unique<TLcfFieldScene>();
    LcfFieldScene = field.get();
    scenes_[sceneField] = std::move(field);
    scenes_[sceneMenu] = std::make_unique<TLcfMenuScene>();
    auto battle = std::make_unique<TLcfBattleScene>();
    battle->SetView(std::make_unique<TBattleShow>());  // the windows and battlers on screen
    LcfBattleScene = battle.get();
    scenes_[sceneBattle] = std::move(battle);
    // The field only hands over a TBattleRequest; it is turned into a battle set-up here, so the
    // field needs no knowledge of the battle scene.
    FieldLinks.HandOverBattle = [](const TBattleRequest& request) {
        if (LcfBattleScene) LcfBattleScene->SetUp(BattleSetupFromRequest(request));
    };
    scenes_[sceneSaveFile] = std::make_unique<TLcfSaveFileScene>();
    TLcfMenuScene::OpenSaveScene = OpenSaveSceneFromMenu;
    TLcfMenuScene::ClearSaveOpenedFromMenu = ClearSaveOpenedFromMenu;
    scenes_[sceneTitle] = std::make_unique<TLcfTitleScene>();
    scenes_[sceneGameOver] = std::make_unique<TLcfGameOverScene>();
    scenes_[sceneShop] = std::make_unique<TLcfShopScene>();
    scenes_[sceneName] = std::make_unique<TLcfNameScene>();
    scenes_[sceneDebug] = std::make_unique<TLcfDebugScene>();
    // The debug scene over a battle: its own frames until it goes back.
    TLcfDebugScene::BattleRunning = [] { return LcfBattleScene && LcfBattleScene->FMonsters.Count() > 0; };
    // A loop of its own inside the battle's frame: the caller gets control back only when the
    // debug scene changes SceneId. An update that leaves the scene is not drawn, and the battle is
    // then set as the current scene whichever one was asked for.
    BattleLinks.RunDebugScene = [this] {
        TLcfScene* debug = Scene(sceneDebug);
        if (!debug) return;
        LcfgSystem->SceneId = sceneDebug;
        while (LcfgSystem->SceneId == sceneDebug) {
            MultiInput->Update();
            debug->Update();
            if (LcfgSystem->SceneId == sceneDebug) debug->DrawFrame();
        }
        LcfgSystem->SceneId = sceneBattle;
    };
    RegisterSceneCommands(Commands());
    RegisterBattleCommands(Commands());
    RegisterSaveCommand(Commands());
    gameState_ = std::make_unique<TGameState>();
    // The hook exists only when saves were asked for; without them lastFrame_ stays unset, which
    // SaveFailures never looks at in that case.
    if (!options_.saves.empty()) draw_->OnEndOfFrame = [this](uint64_t frame) { SaveAtEndOfFrame(frame); };
}

void TFormLcfGameMain::StartFromSaveFile() {
    // Marked before loading, so the file is tried once and a further pass through KestinDrawMain
    // stays with the state ResetGame leaves.
    loadDone_ = true;
    const TSaveResult loaded = gameState_->SaveData.LoadFile(options_.loadFile);
    // A file that cannot be loaded throws, so the run does not quietly go on to the title.
    if (!loaded) throw std::runtime_error(options_.loadFile + ": " + loaded.Error);
    gameState_->ResumeLoadedGame();
}

void TFormLcfGameMain::SaveAtEndOfFrame(uint64_t frame) {
    // Noted for every frame, with or without a save, since SaveFailures compares against how far
    // the run got.
    lastFrame_ = frame;
    const auto it = options_.saves.find(frame);
    if (it == options_.saves.end() || !gameState_) return;
    // A failed save is said and the game goes on; the run then ends with 1.
    if (const TSaveResult saved = gameState_->SaveData.SaveFile(it->second); !saved) saveFailures_.push_back(saved.Error);
}

// Joins the saves that failed with those whose frame never came: with saves at 10 and 50 and a
// last frame of 30, the one for 50 is reported. The stored list is copied, so calling this twice
// does not double the entries.
std::vector<std::string> TFormLcfGameMain::SaveFailures() const {
    std::vector<std::string> failures = saveFailures_;
    for (const auto& [frame, fileName] : options_.saves)
        if (!lastFrame_ || frame > *lastFrame_)
            failures.push_back(fileName + " not saved: the run ended before frame " + std::to_string(frame));
    return failures;
}

void TFormLcfGameMain::UpdateScene(int id) {
    if (TLcfScene* scene = Scene(id)) scene->Update();
}

void TFormLcfGameMain::DrawScene(int id) {
    if (TLcfScene* scene = Scene(id)) scene->Draw();
}

// The reset has to come first, because it puts the state back to its defaults and would wipe a
// game loaded before it.
void TFormLcfGameMain::KestinDrawMain() {
    ResetGame();
    if (!options_.loadFile.empty() && !loadDone_) StartFromSaveFile();
    PlayFrames();
}

void TFormLcfGameMain::PlayFrames() {
    for (;;) {
        // The test is over as soon as the battle hands over to another scene. Checking at the top
        // also catches a change that came through the continue below.
        if (IsBattleTest && LcfgSystem->SceneId != sceneBattle) {
            draw_->Terminate();
            return;
        }
        // Kept because the update may change SceneId. A scene that hands over is not drawn any
        // more, and the next pass counts another frame without a wait in between.
        const uint8_t scene = LcfgSystem->SceneId;
        LcfgSystem->CountFrame();
        MultiInput->Update();
        UpdateScene(scene);
        // A new scene gets its first update at once, without a draw or a wait.
        if (LcfgSystem->SceneId != scene) continue;
        // The field asks for the frame that closes a message even when lagging.
        const bool asked = scene == sceneField && LcfFieldScene && LcfFieldScene->DrawRequested();
        // A frame that is not to be shown skips only the drawing; its update has run and the wait
        // below still follows.
        if (draw_->FrameShown() || asked) {
            DrawScene(scene);
            draw_->Present();
        }
        draw_->WaitFrame();
    }
}

TLcfScene* SceneById(int id) { return FormLcfGameMain ? FormLcfGameMain->Scene(id) : nullptr; }

// Puts sound, picture, game state and scenes back to the start. It uses the form and the global
// objects without checks, so it may run only after FormShow has finished.
void ResetGame() {
    TFormLcfGameMain& form = *FormLcfGameMain;
    HarmonyStopMusic();
    HarmonyStopSounds();
    MainDraw->Board->Clear();
    // The cleared board is presented at once, so the old picture does not stay up during the reset
    // and the wait below.
    MainDraw->Board->Brightness = 0;
    MainDraw->Present();
    LcfgSystem->SetDefaults();
    LcfgPlayer->Reset();
    LcfgPartyInfo->SetDefaults();
    LcfgTeleport->SetDefaults();
    LcfgScripter->SetDefaults();
    LcfgBattleScripter->SetDefaults();
    LcfgCommonEvent->ResetList();
    LcfMessagePool->Clear();
    LcfMessageWindow->Close();
    // Covers the ids from sceneField to sceneGameOver, so the order of the scene constants decides
    // which scenes are reset.
    for (int id = sceneField; id <= sceneGameOver; ++id)
        if (TLcfScene* scene = form.Scene(id)) scene->Reset();
    // The loop below waits until F12 is let go, so that one long press does not count as another
    // return to the title.
    platform::InputState& keys = platform::current().input();
    while (keys.keyDown(platform::vk::F12)) MainDraw->WaitFrame();
    // 20 frames at the 60 per second set in FormCreate are a third of a second.
    for (int i = 0; i < 20; ++i) MainDraw->WaitFrame();
    // Must stay last: the battle test fills the party, the system state and the battle scene that
    // were reset above.
    if (IsBattleTest) SetupBattleTest(form.Options());
    else LcfgSystem->SceneId = sceneTitle;
}

// Blanks the picture and ends the sound but keeps the objects, so failures can still be read from
// MainDraw afterwards.
void TFormLcfGameMain::FormCloseQuery() {
    if (draw_ && draw_->Board) {
        for (int i = 0; i < 2; ++i) {
            draw_->Board->Clear();
            draw_->Present();
        }
    }
    if (audioCreated_) HarmonyFree();
    // Cleared so that FormDestroy does not free the audio a second time.
    audioCreated_ = false;
}

// Global pointers are set to null before their objects go, so code that runs during a destructor
// finds null and not an object half taken down. Repeating the call does no harm, since every step
// accepts what is already released.
void TFormLcfGameMain::FormDestroy() {
    if (audioCreated_) HarmonyFree();
    audioCreated_ = false;
    // Reverse order of creation.
    if (draw_) draw_->OnEndOfFrame = nullptr;
    // Released once the end-of-frame hook above is gone, because that hook saves through it.
    gameState_.reset();
    TLcfTitleScene::StartNewGame = nullptr;
    TLcfMenuScene::OpenSaveScene = nullptr;
    TLcfMenuScene::ClearSaveOpenedFromMenu = nullptr;
    LcfFieldScene = nullptr;
    LcfBattleScene = nullptr;
    FieldLinks.HandOverBattle = nullptr;
    // This hook holds the form's this pointer and must not outlive it.
    BattleLinks.RunDebugScene = nullptr;
    TLcfDebugScene::BattleRunning = nullptr;
    for (int id = sceneCount - 1; id >= 0; --id) scenes_[id].reset();
    LcfMessageWindow = nullptr;
    messageWindow_.reset();
    LcfMessagePool = nullptr;
    messagePool_.reset();
    LcfSystemGraphic = nullptr;
    systemGraphic_.reset();
    TLcfGoldWindow::PartyGold = nullptr;
    LcfActorView = nullptr;
    actorView_.reset();
    LcfgBoat = LcfgShip = LcfgAirship = nullptr;
    for (auto& vehicle : vehicles_) vehicle.reset();
    LcfgParty = nullptr;
    party_.reset();
    LcfgMap = nullptr;
    gameMap_.reset();
    ScriptRunnerLinks.MapInterpreter = nullptr;
    LcfgCommonEvent = nullptr;
    commonEvents_.reset();
    LcfgBattleScripter = nullptr;
    battleScripter_.reset();
    LcfgScripter = nullptr;
    scripter_.reset();
    LcfgTeleport = nullptr;
    teleport_.reset();
    LcfgPartyInfo = nullptr;
    partyInfo_.reset();
    LcfgPlayer = nullptr;
    actors_.reset();
    LcfgSystem = nullptr;
    system_.reset();
    LcfMap = nullptr;
    map_.reset();
    LcfMapTree = nullptr;
    mapTree_.reset();
    MultiInput = nullptr;
    input_.reset();
    MainDraw = nullptr;
    draw_.reset();
}

namespace {

// A harness that asked for pictures must not take a run without them for a
// success: each missing one is said on stderr. True when any is missing.
bool ReportCaptureFailures(const TFormLcfGameMain& form) {
    // Without a draw object the set-up failed before any frame could run, so there is nothing to
    // report.
    if (!MainDraw) return false;
    std::vector<std::string> failures = MainDraw->CaptureFailures();
    for (std::string& failure : form.SaveFailures()) failures.push_back(std::move(failure));
    for (const std::string& failure : failures) std::fprintf(stderr, "zolmar: %s\n", failure.c_str());
    return !failures.empty();
}

}  // namespace

// Returns 0 for a good run, 2 for an unknown encoding or an input script that cannot be used, and
// 1 for other failures, including missing pictures or saves. A CommandLineError from
// ChooseGameFolder is not caught here and goes on to the caller.
int RunPlayer(const StartupOptions& options) {
    platform::setMessageBoxesGraphical(!options.headless);
    GameFolder = ChooseGameFolder(options.gameFolder);

    const std::string encoding = GameCodePageName(options.encoding, GameFolder);
    // Set before the form exists, because the window title and the game's data are read after this
    // point. An empty name leaves the default in place.
    if (!encoding.empty() && !platform::setCodePage(encoding)) {
        std::fprintf(stderr, "zolmar: unknown encoding '%s'\n", encoding.c_str());
        return 2;
    }

    // A game that is not a full package needs the runtime package, so its absence ends the run
    // before a platform is created.
    if (!IsFullPackage() && GetRuntimePackagePath().empty()) {
        platform::showMessageBox("Karvelo", "La RTP de Karvelo n'est pas pr\u00e9sente ou enregistr\u00e9e");
        return 1;
    }

    std::unique_ptr<platform::Platform> platform;
    try {
        platform = std::make_unique<platform::Platform>(platform::PlatformOptions{
            .headless = options.headless, .audioOut = options.audioOut, .inputScript = options.inputScript});
    } catch (const platform::ScriptError& e) {
        std::fprintf(stderr, "zolmar: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        platform::showMessageBox("zolmar", e.what());
        return 1;
    }

    // Declared after the platform and therefore destroyed before it, as the form keeps a reference
    // to it.
    TFormLcfGameMain form(*platform, options);
    try {
        form.FormCreate();
        // Needs the MainDraw that FormCreate makes, and must be in place before Run starts the
        // frames.
        MainDraw->SetCapture(FrameCapture{options.screenshots, options.screenshotEvery, options.screenshotFolder,
                                          options.frames});
        form.FormShow();
        MainDraw->Run();
    } catch (const std::exception& error) {
        // MainDraw is still null when the failure came before the draw object was made; a plain
        // message box is used then.
        if (MainDraw)
            MainDraw->HandleException(error, form.Caption());
        else platform::showMessageBox("zolmar", error.what());
        // The result is not needed, since the run already ends with 1; the call is for the
        // messages on stderr.
        ReportCaptureFailures(form);
        form.FormCloseQuery();
        return 1;
    }
    form.FormCloseQuery();
    return ReportCaptureFailures(form) ? 1 : 0;
}

}  // namespace zolmar
