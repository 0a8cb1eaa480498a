#pragma once
#include <cstdint>
#include <functional>

#include "graphics/KestinSheet.h"
#include "startup/Scene.h"
#include "windows/GameWindows.h"

namespace zolmar {

// Scene 6: the start-up logo once per run, then the title picture and music
// with the commands new game, continue and quit.
class TLcfTitleScene final : public TLcfScene {
public:
    TLcfTitleScene();

    uint8_t FStarted = 0;
    uint8_t FFirstTime = 1;  // no return from the load screen since the last reset
    uint8_t FHasSave = 0;
    TKestinSheet FPicture;
    TLcfWindow FCommandWindow;

    // Resets the game state to a new game and places the party; the save
    // data sets it. Until then a new game only switches to the field.
    static std::function<void()> StartNewGame;

    void Reset() override;
    void Update() override;
    void Draw() override;

private:
    void Start();
    void Leave();
    void PlayLogo();
    void WriteCommands();
    void ChooseNewGame();
    void ChooseContinue();
    void ChooseQuit();
};

// True when one of the save slots 1..15 of the game folder holds a save file.
bool AnySaveFileExists();

}  // namespace zolmar
