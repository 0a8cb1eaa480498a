/*
 * Lets the player compose an actor's name from a glyph grid and writes it into the actor's state.
 * OpenNameInput stores the order before it switches scenes, because the first Update runs Start,
 * which reads the actor, page and name choice from it. After that, Update moves the windows and
 * turns the decision and cancel keys into edits of the name held by FViewWindow. The actor itself
 * changes only in Confirm, after which Leave resets the scene and returns to the field.
 */
#include "scenes/LS_Name.h"

#include "battle/LGD_Player.h"
#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "startup/GameMain.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

namespace {

TLcfgPlayerItem* Actor(int32_t id) {
    // The id is checked against the database first, so callers get null for zero, negative or
    // unknown ids and must test for it.
    if (!LcfgPlayer || id < 1 || !LcfPlayer.Find(id)) return nullptr;
    return &LcfgPlayer->Actor(id);
}

}  // namespace

TLcfNameScene::TLcfNameScene() {
    FFace.Transparent = true;
    Reset();
}

void TLcfNameScene::Prepare(const TNameOrder& order) {
    FActorId = order.ActorId;
    FPage = TNameGrid::ClampPage(order.Page);
    FShowName = order.ShowName ? 1 : 0;
}

void OpenNameInput(const TNameOrder& order) {
    auto* scene = dynamic_cast<TLcfNameScene*>(SceneById(sceneName));
    if (!scene || !LcfgSystem) return;
    scene->Prepare(order);
    LcfgSystem->SceneId = sceneName;
}

void TLcfNameScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    FFaceWindow.Close();
    FViewWindow.Close();
    FInputWindow.Close();
    FFace.SetSize(TLcfgSystem::FaceSize, TLcfgSystem::FaceSize);
    FFace.Clear();
    // This also drops the prepared order, so Prepare has to run again before each entry.
    FActorId = FPage = FShowName = 0;
}

void TLcfNameScene::Start() {
    TLcfgPlayerItem* actor = Actor(FActorId);
    // An actor the database does not hold has no name to ask for.
    if (!actor) {
        Reset();
        LcfgSystem->SceneId = sceneField;
        return;
    }
    if (!actor->GetFaceName().empty()) LoadFaceSheet(FFace, actor->GetFaceName(), actor->GetFaceIndex(), false);
    MainDraw->Board->Clear();
    MainDraw->Present();
    FStarted = 1;
    FFaceWindow.SetupAndRefresh(32, 8, 64, 64, false);
    FViewWindow.SetupAt();
    FInputWindow.SetupAt();
    FInputWindow.SetPage(FPage);
    FInputWindow.SetCursor(0, 0);
    FViewWindow.SetName(FShowName ? TNameGlyphs(actor->GetName()) : TNameGlyphs());
    FadeIn(20);
}

void TLcfNameScene::Leave() {
    FadeOut(20);
    MainDraw->Board->Clear();
    MainDraw->Present();
    Reset();
    LcfgSystem->SceneId = sceneField;
}

void TLcfNameScene::Confirm() {
    TLcfgPlayerItem* actor = Actor(FActorId);
    if (!actor) return;
    // OK on an empty name only puts the actor's current name back and stays in the scene; a
    // further OK can then store it.
    if (FViewWindow.FName.Empty()) {
        FViewWindow.SetName(TNameGlyphs(actor->GetName()));
        return;
    }
    actor->SetName(FViewWindow.FName.Text());
    Leave();
}

void TLcfNameScene::AddGlyph(std::string_view glyph) {
    // The limit is tested before adding: at 10 bytes a two-byte glyph still fits and gives 12,
    // which equals FullName and moves the cursor to OK. At 11 or more the buzzer sounds.
    if (FViewWindow.FName.Bytes() > AddLimit) {
        PlaySystemSound(LcfSystem.BuzzerSound);
        return;
    }
    PlaySystemSound(LcfSystem.DecisionSound);
    TNameGlyphs name = FViewWindow.FName;
    name.Add(glyph);
    FViewWindow.SetName(name);
    if (name.Bytes() == FullName) FInputWindow.SetCursor(TNameGrid::OkColumn, TNameGrid::CommandRow);
}

void TLcfNameScene::Update() {
    if (!FStarted) {
        Start();
        // Start leaves FStarted at 0 when it has already gone back to the field, so the windows
        // must not be updated.
        if (!FStarted) return;
    }
    FFaceWindow.Update();
    FViewWindow.Update();
    FInputWindow.Update();
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibDecision)) {
        const bool commands = FInputWindow.FRow == TNameGrid::CommandRow;
        if (commands && FInputWindow.FColumn == TNameGrid::OkColumn) {
            PlaySystemSound(LcfSystem.DecisionSound);
            Confirm();
        } else if (commands && FInputWindow.FColumn == TNameGrid::PageSwitchColumn) {
            PlaySystemSound(LcfSystem.DecisionSound);
            // Flips between pages 0 and 1, which relies on Prepare having clamped the page.
            FPage = 1 - FPage;
            FInputWindow.SetPage(FPage);
            FInputWindow.SetCursor(FInputWindow.FColumn, FInputWindow.FRow);
        } else if (!FInputWindow.CurrentCell().empty()) {
            AddGlyph(FInputWindow.CurrentCell());
        }
        return;
    }
    if (input.Triggered(ibCancel)) {
        PlaySystemSound(LcfSystem.CancelSound);
        if (FViewWindow.FName.Bytes() > 1) {
            TNameGlyphs name = FViewWindow.FName;
            name.RemoveLast();
            FViewWindow.SetName(name);
        }
    }
}

void TLcfNameScene::Draw() {
    if (!FStarted) return;
    TKestinBoard& board = *MainDraw->Board;
    board.FillRect({0, 0, board.Width(), board.Height()}, LcfSystemGraphic->BackgroundColor());
    FFaceWindow.Draw();
    FViewWindow.Draw();
    FInputWindow.Draw();
    board.Draw(40, 16, FFace.BoundsRect(), FFace);
}

}  // namespace zolmar
