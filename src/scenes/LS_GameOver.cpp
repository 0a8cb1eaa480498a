#include "scenes/LS_GameOver.h"

#include <filesystem>

#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "startup/Resource.h"

namespace zolmar {

TLcfGameOverScene::TLcfGameOverScene() { Reset(); }

void TLcfGameOverScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    FPicture.FreeImage();
}

void TLcfGameOverScene::Start() {
    FPicture.SetSize(320, 240);
    FPicture.Clear();
    // A game without its game-over picture shows black; a file that is there
    // but cannot be read still stops the run with the reader's error.
    const std::string path = LocateResource(LcfSystem.GameOverPicture, "GameOver", PictureExtensions);
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) FPicture.LoadFromFile(path, true);
    FStarted = 1;
    FadeIn(1);
}

void TLcfGameOverScene::Update() {
    if (!FStarted) Start();
    if (MultiInput->Triggered(ibDecision) || MultiInput->Triggered(ibCancel)) {
        FadeOut(1);
        Reset();
        MainDraw->RaiseReset();
    }
}

void TLcfGameOverScene::Draw() {
    if (!FStarted) return;
    TKestinBoard& board = *MainDraw->Board;
    board.FillRect({0, 0, board.Width(), board.Height()}, 0);
    board.Draw(0, 0, {0, 0, 320, 240}, FPicture);
}

}  // namespace zolmar
