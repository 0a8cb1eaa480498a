#include "startup/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "startup/SceneTransition.h"

namespace zolmar {

namespace {

TKestinBoard& Screen() { return *MainDraw->Board; }

// A step that does not move the brightness would never end the fade.
void CheckFadeStep(double step) {
    if (!(step > 0)) throw std::logic_error("Fallo al insertar");
}

}  // namespace

TLcfScene::TLcfScene() : OldBoard(320, 240), NewBoard(320, 240) {}

void TLcfScene::Reset() {
    OldBoard.Clear();
    NewBoard.Clear();
}

void TLcfScene::DrawFrame() {
    if (MainDraw->FrameShown()) {
        Draw();
        MainDraw->Present();
    }
    MainDraw->WaitFrame();
}

// The picture in place at the end of an effect; keys held during it are not fresh presses after it.
void TLcfScene::FinishEffect() {
    Draw();
    MainDraw->Present();
    MultiInput->Flush();
}

void TLcfScene::FadeIn(double step) {
    CheckFadeStep(step);
    TKestinBoard& screen = Screen();
    double level = screen.Brightness;
    while (screen.Brightness < 100) {
        level += step;
        screen.Brightness = static_cast<int>(std::min(level, 100.0));
        DrawFrame();
    }
    FinishEffect();
}

void TLcfScene::FadeOut(double step) {
    CheckFadeStep(step);
    TKestinBoard& screen = Screen();
    double level = screen.Brightness;
    while (screen.Brightness > 0) {
        level -= step;
        screen.Brightness = static_cast<int>(std::max(level, 0.0));
        DrawFrame();
    }
    FinishEffect();
}

void TLcfScene::FlashScreen() {
    TKestinBoard& screen = Screen();
    for (int round = 0; round < 2; ++round) {
        for (int brightness = 200; brightness > 100; brightness -= 10) {
            screen.Brightness = brightness;
            DrawFrame();
        }
    }
    screen.Brightness = 100;
    FinishEffect();
}

void TLcfScene::ShowScreen(uint8_t kind) {
    TKestinBoard& screen = Screen();
    if (kind != trFade) screen.Brightness = 100;
    CopyPicture(OldBoard, screen);
    Draw();
    CopyPicture(NewBoard, screen);
    CopyPicture(screen, OldBoard);
    RunTransition(true, kind);
    MultiInput->Flush();
}

void TLcfScene::EraseScreen(uint8_t kind) {
    TKestinBoard& screen = Screen();
    Draw();
    CopyPicture(OldBoard, screen);
    NewBoard.Clear();
    RunTransition(false, kind);
    // The scene's picture stays in place, dark, for a later fade-in.
    screen.Brightness = 0;
    Draw();
    MultiInput->Flush();
}

void TLcfScene::RunTransition(bool showing, uint8_t kind) {
    TKestinBoard& screen = Screen();
    if (kind == trInstant) {
        CopyPicture(screen, NewBoard);
        MainDraw->Present();
        return;
    }
    if (kind == trFade) {
        if (!showing)
            FadeOut(3);
        else if (screen.Brightness < 100)
            FadeIn(3);
        else
            RunCrossFade();
        return;
    }
    // Unknown kinds (and "none") keep the old picture for the transition's time.
    const TSceneTransition transition(kind, showing, OldBoard, NewBoard, ZoomCentre());
    for (int i = 0; i < TSceneTransition::kSteps; ++i) {
        transition.Advance(i, screen);
        if (MainDraw->FrameShown()) {
            transition.Paint(i, screen);
            MainDraw->Present();
        }
        MainDraw->WaitFrame();
    }
}

void TLcfScene::RunCrossFade() {
    TKestinBoard& screen = Screen();
    for (int i = 0; i < TSceneTransition::kSteps; ++i) {
        if (MainDraw->FrameShown()) {
            // 6.4 per step in integers, so that no floating-point mode can change a step.
            CrossFade(OldBoard, NewBoard, 32 * i / 5, screen);
            MainDraw->Present();
        }
        MainDraw->WaitFrame();
    }
    MultiInput->Flush();
}

}  // namespace zolmar
