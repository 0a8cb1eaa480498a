/*
 * Runs the list of save slots, either writing the running game into a slot or replacing it with a
 * slot's game, depending on a mode flag the opener sets beforehand. The first Update after a reset
 * or a Leave calls Start, which fills the slot windows and places the cursor. From then on Update
 * moves the cursor and hands decision and cancel to Save, Load or Cancel. Each way out goes
 * through Leave before the next scene id is set. File work runs inside Guarded, so an ordinary
 * exception comes back as a failed result.
 */
#include "scenes/LS_SaveFile.h"

#include <algorithm>
#include <exception>

#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "startup/GameMain.h"
#include "state/LGD_Character.h"
#include "state/LGD_System.h"
#include "state/SaveData.h"

namespace zolmar {

namespace {

constexpr int32_t kSavePromptTerm = 0x92, kLoadPromptTerm = 0x93;
constexpr int32_t kSlotHeight = TLcfSaveFileWindow::SlotHeight;
constexpr int32_t kListTop = 40;
// The slot height has to be a multiple of this step, because the offset must land exactly on 0
// before the cursor moves again: 64 / 8 gives eight frames a row.
constexpr int32_t kScrollStep = 8;
constexpr int32_t kBlinkFrames = 20;
constexpr double kScreenFade = 20;

void Sound(int32_t kind) { LcfgSystem->PlaySystemSound(kind); }

void WaitFrames(int n) {
    for (int i = 0; i < n; ++i) MainDraw->WaitFrame();
}

// A save or a load that fails for any reason is a failed result, never the
// end of the game; only the reset passes through.
template <typename Action>
TSaveResult Guarded(Action action) {
    // Checked before the reference is formed, so the action can rely on a game state being there.
    if (!LcfgSaveData) return {false, "no game state"};
    try {
        return action(*LcfgSaveData);
    } catch (const EKestinDrawReset&) {
        // Caught ahead of the general handler, which would turn a reset derived from
        // std::exception into a failed result.
        throw;
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
}

// Null when the scene is absent or of another class, so callers test the result.
TLcfSaveFileScene* TheScene() { return dynamic_cast<TLcfSaveFileScene*>(SceneById(sceneSaveFile)); }

}  // namespace

TLcfSaveFileScene::TLcfSaveFileScene() { Reset(); }

void TLcfSaveFileScene::Reset() {
    TLcfScene::Reset();
    FStarted = 0;
    FHelpWindow.Close();
    FSaveMode = 0;
    FFromMenu = 0;
    FTopSlot = 1;
    FSlot = 1;
    FFrameCount = 0;
    FScrollOffset = 0;
    FUnreadable.fill(false);
}

void TLcfSaveFileScene::Start() {
    MainDraw->Board->Clear();
    MainDraw->Present();
    FStarted = 1;
    FHelpWindow.Setup(0, 0, 320, 32, false);
    FHelpWindow.SetText(LcfVocabulary.Term(FSaveMode ? kSavePromptTerm : kLoadPromptTerm));
    for (int32_t i = 1; i <= SlotCount; ++i)
        SlotWindow(i).SetupSlot(i, FSaveMode, FUnreadable[static_cast<size_t>(i - 1)]);

    if (FSaveMode) {
        // Only a damaged save can hold a last slot outside the list.
        const int32_t last = LcfgSystem->FLastSaveSlot;
        FSlot = last >= 1 && last <= SlotCount ? last : 1;
    } else {
        // The newest save; ties go to the lower slot, no save at all gives slot 1.
        FSlot = 1;
        // Starts below zero, so that even a save time of 0 beats it.
        double best = -1;
        for (int32_t i = 1; i <= SlotCount; ++i) {
            if (SlotWindow(i).FSaveTime > best) {
                best = SlotWindow(i).FSaveTime;
                FSlot = i;
            }
        }
    }
    // Puts the chosen slot on the bottom row where it can: slot 7 gives top slot 5, slot 2 is held
    // at 1 and slot 15 gives 13.
    FTopSlot = std::clamp(FSlot - (VisibleSlots - 1), 1, LastTopSlot);
    SlotWindow(FSlot).SetInputEnabled(true);
    FFrameCount = 0;
    FScrollOffset = 0;
    FadeIn(kScreenFade);
}

// Not a full reset: the mode, the from-menu mark, the cursor and the unreadable marks survive,
// since Save and Cancel still choose the next scene from them and a failed Load starts the list
// again in the same mode.
void TLcfSaveFileScene::Leave() {
    FadeOut(kScreenFade);
    MainDraw->Board->Clear();
    MainDraw->Present();
    FStarted = 0;
    FHelpWindow.Close();
    FFrameCount = 0;
    FScrollOffset = 0;
}

void TLcfSaveFileScene::Update() {
    if (!FStarted) Start();
    FHelpWindow.Update();
    for (TLcfSaveFileWindow& window : FSlotWindows) window.Update();
    ++FFrameCount;
    if (FScrollOffset > 0) FScrollOffset -= kScrollStep;
    else if (FScrollOffset < 0) FScrollOffset += kScrollStep;

    // The cursor waits until the scroll is over, so the offset never has to cover more than one
    // row. Decision and cancel are still taken during a scroll.
    if (FScrollOffset == 0) {
        if (MultiInput->Repeated(ibDown) && FSlot < SlotCount) MoveCursor(1);
        else if (MultiInput->Repeated(ibUp) && FSlot > 1) MoveCursor(-1);
    }

    if (MultiInput->Triggered(ibDecision)) {
        if (FSaveMode) return Save();
        return Load();
    }
    if (MultiInput->Triggered(ibCancel)) Cancel();
}

// The caller has checked that the step stays within the slots; the list scrolls only when the
// cursor leaves the visible rows.
void TLcfSaveFileScene::MoveCursor(int32_t step) {
    Sound(ssCursor);
    SlotWindow(FSlot).SetActive(false);
    FSlot += step;
    SlotWindow(FSlot).SetInputEnabled(true);
    // With top slot 1, moving from slot 3 to 4 gives 4 - 3 >= 1, so the top becomes 2.
    if (FSlot - VisibleSlots >= FTopSlot) {
        ++FTopSlot;
        FScrollOffset = -kSlotHeight;
    } else if (FSlot < FTopSlot) {
        --FTopSlot;
        FScrollOffset = kSlotHeight;
    }
}

void TLcfSaveFileScene::Save() {
    // The slot and the count are part of what is written; a failed write
    // takes them back, keeps the old file and leaves the player in the list.
    const int32_t lastSlot = LcfgSystem->FLastSaveSlot, count = LcfgSystem->FSaveCount;
    LcfgSystem->FLastSaveSlot = FSlot;
    LcfgSystem->FSaveCount = count + 1;
    const TSaveResult saved = Guarded([slot = FSlot](TLcfgSaveData& data) { return data.SaveSlot(slot); });
    if (!saved) {
        LcfgSystem->FLastSaveSlot = lastSlot;
        LcfgSystem->FSaveCount = count;
        Sound(ssBuzzer);
        return;
    }
    Sound(ssDecision);
    FUnreadable[static_cast<size_t>(FSlot - 1)] = false;
    Leave();
    LcfgSystem->SceneId = FFromMenu ? sceneMenu : sceneField;
}

void TLcfSaveFileScene::Load() {
    if (!SlotWindow(FSlot).Used()) return Sound(ssBuzzer);
    Sound(ssDecision);
    // A copy, because a failed load needs it after the music has been stopped.
    const TLcfMusic playing = LcfgSystem->FCurrentMusic;
    LcfgSystem->FadeOutMusic(800);
    Leave();
    WaitFrames(48);
    LcfgSystem->StopMusic();
    WaitFrames(16);
    const TSaveResult loaded = Guarded([slot = FSlot](TLcfgSaveData& data) { return data.LoadSlot(slot); });
    if (!loaded) {
        // The running game is kept; the list comes back with the slot shown
        // as empty, under the music that played before.
        const int32_t slot = FSlot;
        FUnreadable[static_cast<size_t>(slot - 1)] = true;
        Sound(ssBuzzer);
        LcfgSystem->ChangeMusic(playing, true);
        Start();
        // In load mode Start puts the cursor on the newest save, so it is moved back by hand. If
        // slot 4 failed and slot 9 is the newest, the cursor goes from 9 back to 4 and the top
        // slot from 7 to 2.
        SlotWindow(FSlot).SetActive(false);
        FSlot = slot;
        FTopSlot = std::clamp(FSlot - (VisibleSlots - 1), 1, LastTopSlot);
        SlotWindow(FSlot).SetInputEnabled(true);
        return;
    }
    LcfgSystem->SceneId = sceneField;
    // The music of the saved game starts again at once, at full volume.
    LcfgSystem->FCurrentMusic.FadeIn = 0;
    LcfgSystem->ChangeMusic(LcfgSystem->FCurrentMusic, true);
    if (CharacterLinks.RefreshEventPages) CharacterLinks.RefreshEventPages();
    if (TLcfScene* field = SceneById(sceneField)) field->FadeIn(3);
}

void TLcfSaveFileScene::Cancel() {
    Sound(ssCancel);
    Leave();
    if (!FSaveMode) LcfgSystem->SceneId = sceneTitle;
    else LcfgSystem->SceneId = FFromMenu ? sceneMenu : sceneField;
}

void TLcfSaveFileScene::Draw() {
    if (!FStarted) return;
    for (int32_t i = 1; i <= SlotCount; ++i) {
        TLcfSaveFileWindow& window = SlotWindow(i);
        // The offset makes a scroll begin where the rows already were: when the top goes from 1 to
        // 2, slot 4 stays at 3 * 64 + 40 = 232, now reached as 2 * 64 + 40 + 64, and then slides
        // up to 168.
        window.Y = (i - FTopSlot) * kSlotHeight + kListTop - FScrollOffset;
        // Windows wholly outside the board are passed over.
        if (window.Y + kSlotHeight > 0 && window.Y < MainDraw->Board->Height()) window.Draw();
    }
    FHelpWindow.Draw();
    TKestinBoard& board = *MainDraw->Board;
    const uint32_t background = LcfSystemGraphic->BackgroundColor();
    // Three rows of 64 fill y 40 to 232. These bands are painted after the slots to hide the parts
    // that slide past either edge, and before the arrows that lie on them.
    board.FillRect({0, 32, 320, 40}, background);
    board.FillRect({0, 232, 320, 240}, background);
    // Arrows show for counts 0 to 19 and are hidden for 20 to 39.
    if ((FFrameCount / kBlinkFrames) % 2 == 0) {
        if (FTopSlot > 1) LcfSystemGraphic->DrawUpArrow(152, 32);
        if (FTopSlot < LastTopSlot) LcfSystemGraphic->DrawDownArrow(152, 232);
    }
}

// Sets the mode only; unlike the event's version it leaves the scene id to the caller.
void OpenSaveSceneFromMenu() {
    if (TLcfSaveFileScene* scene = TheScene()) {
        scene->FSaveMode = 1;
        scene->FFromMenu = 1;
    }
}

void OpenSaveSceneFromEvent() {
    if (TLcfSaveFileScene* scene = TheScene()) {
        scene->FSaveMode = 1;
        scene->FFromMenu = 0;
    }
    LcfgSystem->SceneId = sceneSaveFile;
}

// The from-menu mark can stay as it is, since load mode never reads it.
void OpenLoadSceneFromTitle() {
    if (TLcfSaveFileScene* scene = TheScene()) scene->FSaveMode = 0;
}

void ClearSaveOpenedFromMenu() {
    if (TLcfSaveFileScene* scene = TheScene()) scene->FFromMenu = 0;
}

}  // namespace zolmar
