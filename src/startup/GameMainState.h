#pragma once
// The game-state objects the main form makes after the field's and the
// actors (screen effects, pictures) and the save data that moves them all
// as one.
// Building it attaches every object to its save chunk and connects the
// screen and the pictures to the field that updates and draws them.
#include <memory>

#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/SaveData.h"

namespace zolmar {

class TGameState {
public:
    // The system state, party inventory, teleport list, map state, party,
    // vehicles and actors must exist, and the database be loaded.
    TGameState();
    ~TGameState();
    TGameState(const TGameState&) = delete;
    TGameState& operator=(const TGameState&) = delete;

    TLcfgScreen Screen;
    TLcfgPicture Pictures;
    TLcfgSaveData SaveData;

    // A loaded game goes on in the field: the scene number the save was
    // made in is replaced by the field's, the music plays again.
    void ResumeLoadedGame();
};

}  // namespace zolmar
