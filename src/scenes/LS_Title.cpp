/*
 * Shows the logo if wanted, then the title commands, and from there starts a new game, opens the
 * load screen or closes the program. The first Update runs Start, which does the loading and the
 * opening fades; later ones wait for a decision and pass it to one of the Choose methods.
 * FFirstTime tells a fresh start from a return after Leave, which skips the logo and puts the
 * cursor on the second command.
 */
#include "scenes/LS_Title.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/Harmony.h"
#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "graphics/EmbeddedResources.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "graphics/KestinXyz.h"
#include "scenes/LS_SaveFile.h"
#include "input/MultiInput.h"
#include "startup/GameMain.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "state/LGD_System.h"
#include "state/SaveData.h"
#include "windows/SystemSound.h"

namespace zolmar {

std::function<void()> TLcfTitleScene::StartNewGame;

namespace {

constexpr int kNewGameTerm = 114;
constexpr int kContinueTerm = 115;
constexpr int kQuitTerm = 117;
// Has to match the slot count of the save scene, or saves in the slots beyond it would not enable
// the continue command.
constexpr int kSaveSlots = 15;

void WaitFrames(int n) {
    for (int i = 0; i < n; ++i) MainDraw->WaitFrame();
}

// A save file starts with its signature, a length-prefixed "LcfSaveData".
bool IsSaveFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[12] = {};
    // One length byte and eleven characters make the 12 bytes; a shorter file fails the read and
    // is not a save.
    return in.read(header, sizeof header) && header[0] == 11 && std::string_view(header + 1, 11) == "LcfSaveData";
}

}  // namespace

bool AnySaveFileExists() {
    // Stops at the first file with the right signature. The rest of the file is not examined, so a
    // save counted here can still fail to load.
    for (int slot = 1; slot <= kSaveSlots; ++slot) {
        // Where the save screen reads and writes them.
        const std::string path = FindFileIgnoringCase(SaveFolder(), SaveFileNameOf(slot));
        if (!path.empty() && IsSaveFile(path)) return true;
    }
    return false;
}

TLcfTitleScene::TLcfTitleScene() { Reset(); }

void TLcfTitleScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    FFirstTime = 1;
    FPicture.FreeImage();
    FCommandWindow.Close();
}

void TLcfTitleScene::Start() {
    // Set before the logo frames, because Draw paints nothing while it is 0.
    FStarted = 1;
    FPicture.SetSize(320, 240);
    if (FFirstTime && ShowLogo) {
        // The screen is still black from the reset.
        for (int i = 0; i < 10; ++i) DrawFrame();
        const std::vector<uint8_t>& logo = EmbeddedResource("LOGO1");
        std::istringstream stream(std::string(logo.begin(), logo.end()), std::ios::binary);
        Bitmap bitmap;
        ReadXyzImage(bitmap, stream);
        FPicture.LoadFromBitmap(bitmap);
        PlayLogo();
        // Cleared once the logo has played, so later starts skip it and, with the title hidden,
        // Draw no longer paints the picture.
        ShowLogo = false;
    }
    FHasSave = AnySaveFileExists();
    // The title picture is only loaded when it is shown, so that a game run
    // with its title hidden does not need the file.
    FPicture.Clear();
    if (ShowTitle)
        FPicture.LoadFromFile(LocateResource(LcfSystem.TitlePicture, "Title", PictureExtensions), true);
    if (ShowTitle) PlaySystemMusic(LcfSystem.TitleMusic);

    size_t longest = 0;
    for (int term : {kNewGameTerm, kContinueTerm, kQuitTerm}) longest = std::max(longest, LcfVocabulary.Term(term).size());
    // Six pixels for each byte of the longest command plus 16 for the borders: 8 bytes give 64,
    // which centres the window at x 128. The cap of 100 bytes bounds the width.
    const int width = 6 * static_cast<int>(std::min<size_t>(longest, 100)) + 16;
    if (ShowTitle && FFirstTime) FadeIn(3);
    if (ShowTitle) FCommandWindow.Setup(160 - width / 2, 148, width, 64, FFirstTime != 0);
    else FCommandWindow.Setup(160 - width / 2, 88, width, 64, false);
    WriteCommands();
    FCommandWindow.SetInputEnabled(true);
    // A return, such as from a cancelled load screen, starts on the continue command.
    if (!FFirstTime) FCommandWindow.SetIndex(1);
    FadeIn(20);
}

void TLcfTitleScene::WriteCommands() {
    FCommandWindow.DrawText(8, 8, LcfVocabulary.Term(kNewGameTerm), 0, true);
    // Colour 3 instead of 0 marks the command that ChooseContinue will refuse.
    FCommandWindow.DrawText(8, 24, LcfVocabulary.Term(kContinueTerm), FHasSave ? 0 : 3, true);
    FCommandWindow.DrawText(8, 40, LcfVocabulary.Term(kQuitTerm), 0, true);
}

void TLcfTitleScene::PlayLogo() {
    FadeIn(10);
    MainDraw->ResetTiming();
    for (int i = 0; i < 20; ++i) DrawFrame();
    // Up to sixty more frames, cut short by holding the decision key.
    for (int i = 0; i < 60; ++i) {
        MultiInput->Update();
        if (MultiInput->Pressed(ibDecision)) break;
        DrawFrame();
    }
    // Drops the key that may have cut the logo short, so that it is not taken as a choice in the
    // command window.
    MultiInput->Flush();
    FadeOut(10);
}

void TLcfTitleScene::Leave() {
    FadeOut(20);
    MainDraw->Board->Clear();
    MainDraw->Present();
    Reset();
    // Has to follow Reset, which sets it to 1; in the other order a return would count as a fresh
    // start.
    FFirstTime = 0;
}

void TLcfTitleScene::Update() {
    if (!FStarted) Start();
    FCommandWindow.Update();
    // Input counts only once the window reports itself ready.
    if (!FCommandWindow.IsReady() || !MultiInput->Triggered(ibDecision)) return;
    switch (FCommandWindow.Index) {
        case 0: ChooseNewGame(); break;
        case 1: ChooseContinue(); break;
        case 2: ChooseQuit(); break;
        default: break;
    }
}

void TLcfTitleScene::ChooseNewGame() {
    PlaySystemSound(LcfSystem.DecisionSound);
    HarmonyFadeOutMusic(800);
    Leave();
    // Gives the music time to fade before it is stopped.
    WaitFrames(48);
    HarmonyStopMusic();
    WaitFrames(16);
    LcfgSystem->SceneId = sceneField;
    // Runs after the scene id is set, so a different scene chosen by the hook stands. An empty
    // hook is skipped, as calling it would throw.
    if (StartNewGame) StartNewGame();
    if (TLcfScene* field = SceneById(sceneField)) field->FadeIn(3);
}

void TLcfTitleScene::ChooseContinue() {
    // Relies on the check made in Start; the files are not looked for again here.
    if (!FHasSave) {
        PlaySystemSound(LcfSystem.BuzzerSound);
        return;
    }
    PlaySystemSound(LcfSystem.DecisionSound);
    Leave();
    // The load screen reads its mode when it starts.
    OpenLoadSceneFromTitle();
    LcfgSystem->SceneId = sceneSaveFile;
}

void TLcfTitleScene::ChooseQuit() {
    PlaySystemSound(LcfSystem.DecisionSound);
    HarmonyFadeOutMusic(400);
    FadeOut(4);
    // The close takes effect at the next frame wait: the scene takes no more input.
    MainDraw->Terminate();
}

void TLcfTitleScene::Draw() {
    if (!FStarted) return;
    TKestinBoard& board = *MainDraw->Board;
    // Clears the whole board first, since with the logo and title off no picture covers the last
    // frame.
    board.FillRect({0, 0, board.Width(), board.Height()}, LcfSystemGraphic->BackgroundColor());
    if (ShowLogo || ShowTitle) board.Draw(0, 0, {0, 0, 320, 240}, FPicture);
    FCommandWindow.Draw();
}

}  // namespace zolmar
