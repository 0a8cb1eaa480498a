#pragma once
// The game-wide runtime state that belongs to no map, party or actor: the
// scene and frame counter, switches and variables, message options and face,
// the music that plays and the music kept for later, the game's changes to
// the database's system musics, sounds, transitions and system graphic, the
// permissions, the battle backdrop, the save counters and the wait mode.
//
// Settings that events change keep an override beside the database's value:
// an empty override (an empty name, or 255 for a transition) means the
// database's value applies, and a setter given the database's own value
// clears the override. A save therefore holds only what the game changed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Music.h"
#include "graphics/KestinSheet.h"

namespace zolmar {

// Scene ids held by the system state.
enum SceneIdValue : uint8_t {
    sceneField = 0,
    sceneMenu = 1,
    sceneBattle = 2,
    sceneShop = 3,
    sceneName = 4,
    sceneSaveFile = 5,
    sceneTitle = 6,
    sceneGameOver = 7,
    sceneDebug = 8,
    sceneCount = 9,
};

// System musics, numbered as the event command numbers them.
enum TSystemMusicKind : int32_t {
    smBattle = 0,
    smVictory = 1,
    smInn = 2,
    smVehicle1 = 3,
    smVehicle2 = 4,
    smVehicle3 = 5,
    smGameOver = 6,
    systemMusicKinds = 7,
};

// System sound effects, numbered as the event command numbers them.
enum TSystemSoundKind : int32_t {
    ssCursor = 0,
    ssDecision = 1,
    ssCancel = 2,
    ssBuzzer = 3,
    ssBattleStart = 4,
    ssEscape = 5,
    ssMonsterAction = 6,
    ssMonsterDamage = 7,
    ssActorDamage = 8,
    ssEvasion = 9,
    ssMonsterDefeat = 10,
    ssItem = 11,
    systemSoundKinds = 12,
};

// The six screen transitions the database sets and events override.
enum TTransitionKind : int32_t {
    tkTeleportErase = 0,
    tkTeleportShow = 1,
    tkBattleStartErase = 2,
    tkBattleStartShow = 3,
    tkBattleEndErase = 4,
    tkBattleEndShow = 5,
    transitionKinds = 6,
};

// The pictures and settings the system graphic is to use, as the system
// state works them out from its overrides and the database.
struct TSystemGraphicChoice {
    std::string Name;   // folder "System"
    std::string Name2;  // the second system graphic, always the database's
    std::string Frame;  // the screen frame; empty when the database uses none
    bool Tiled = false;
    int32_t Font = 0;
};

class TLcfgSystem : public TCatalogBaseItem {
public:
    // Switch and variable numbers above this are refused on writing, so that
    // a script cannot make the arrays take gigabytes; reading them gives off
    // or 0 as for any number beyond the arrays.
    static constexpr int32_t MaxSwitchId = 100000;
    static constexpr int32_t MaxVariableId = 100000;
    static constexpr uint8_t DatabaseTransition = 255;
    static constexpr int32_t FaceSize = 48;
    static constexpr int32_t FaceCount = 16;

    uint8_t SceneId = sceneField;
    int32_t FrameCount = 0;

    std::string FSystemGraphicName;
    int32_t FWallpaperMode = 0;
    int32_t FFontChoice = 0;

    int32_t FSwitchCount = 0;
    std::vector<uint8_t> FSwitches;   // switch n at n - 1: 0 off, 1 on
    int32_t FVariableCount = 0;
    std::vector<uint8_t> FVariables;  // variable n at 4 (n - 1): 32-bit little-endian

    int32_t FMessageTransparent = 0;
    int32_t FMessagePosition = 2;  // 0 top, 1 middle, 2 bottom
    uint8_t FMessageAvoidHero = 1;
    uint8_t FEventsMoveDuringScript = 0;

    std::string FMessageFaceName;
    int32_t FMessageFaceIndex = 0;
    int32_t FMessageFaceRight = 0;
    uint8_t FMessageFaceFlipped = 0;
    uint8_t FScriptMessage = 0;

    uint8_t FMusicFaded = 0;
    TLcfMusic FTitleMusic, FBattleMusic, FVictoryMusic, FInnMusic;
    TLcfMusic FCurrentMusic;        // the music last started through ChangeMusic
    TLcfMusic FVehicleReturnMusic;  // the map's music, again when the party leaves a vehicle
    TLcfMusic FBattleReturnMusic;   // what played when the battle started
    TLcfMusic FMemorisedMusic;
    TLcfMusic FVehicleMusic[3];
    TLcfMusic FGameOverMusic;
    TLcfSound FCursorSound, FDecisionSound, FCancelSound, FBuzzerSound, FBattleStartSound, FEscapeSound,
        FMonsterActionSound, FMonsterDamageSound, FActorDamageSound, FEvasionSound, FMonsterDefeatSound,
        FItemSound;

    uint8_t FTransitions[transitionKinds];

    uint8_t FTeleportAllowed = 1;
    uint8_t FEscapeAllowed = 1;
    uint8_t FSaveAllowed = 1;
    uint8_t FMenuAllowed = 1;
    std::string FBattleBackdrop;  // imposed by the map tree; empty: the terrain's
    int32_t FSaveCount = 0;
    int32_t FLastSaveSlot = 1;
    uint8_t FBattleWaitMode = 0;  // 0 active, 1 wait

    // Not stored.
    int32_t FBattleBackdropTerrain = 0;
    TKestinSheet FFaceSheet{FaceSize, FaceSize};  // transparent index 0

    // Until the system graphic object joins the state, refreshing it hands
    // the choice to whoever owns it (the windows); unset: nothing to load.
    std::function<void(const TSystemGraphicChoice&)> SystemGraphicLoader;

    TLcfgSystem();
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    // The container's load (defaults first), then the graphics it names.
    void LoadFromStream(TReadStream& in) override;

    // One more frame; the counter wraps around like the 32-bit value it is.
    void CountFrame() { FrameCount = static_cast<int32_t>(static_cast<uint32_t>(FrameCount) + 1u); }

    // Numbers start at 1. Reads outside the arrays give off or 0; writes
    // below 1 are ignored, writes beyond grow the arrays with zeros.
    bool ReadSwitch(int32_t n) const;
    void WriteSwitch(int32_t n, bool on);
    int32_t ReadVariable(int32_t n) const;
    void WriteVariable(int32_t n, int32_t value);
    // Entries that both the count and the bytes hold.
    int32_t SwitchCount() const;
    int32_t VariableCount() const;

    const TLcfMusic& TitleMusic() const;
    const TLcfMusic& SystemMusic(int32_t kind) const;
    void SetSystemMusic(int32_t kind, const TLcfMusic& music);
    const TLcfSound& SystemSound(int32_t kind) const;
    void SetSystemSound(int32_t kind, const TLcfSound& sound);
    void PreloadMenuSounds();
    uint8_t Transition(int32_t kind) const;
    void SetTransition(int32_t kind, uint8_t value);

    static std::string MusicPath(const std::string& name);
    static std::string SoundPath(const std::string& name);
    // Starts the music unless the same name already plays (see the .cpp).
    void ChangeMusic(const TLcfMusic& music, bool force = false);
    void FadeOutMusic(int32_t milliseconds);
    void StopMusic();
    static void PlaySoundEffect(const TLcfSound& sound);
    void PlaySystemSound(int32_t kind) const { PlaySoundEffect(SystemSound(kind)); }

    std::string SystemGraphicName() const;
    int32_t EffectiveWallpaperMode() const;
    int32_t EffectiveFontChoice() const;
    TSystemGraphicChoice SystemGraphicChoice() const;
    void SetSystemGraphic(const std::string& name, int32_t wallpaperMode, int32_t fontChoice);
    void RefreshSystemGraphic();

    // Loads the face the options name into FFaceSheet, or clears it. A face
    // index outside 0..15 names no face of the sheet: the face is blank.
    void RefreshFace();
    // Empties the face name and the face sheet.
    void ClearFace();
    bool FaceVisible() const { return !FMessageFaceName.empty() && FScriptMessage != 0; }

private:
    // The override record of a music kind, null outside the kinds.
    TLcfMusic* MusicOverride(int32_t kind);
    TLcfSound* SoundOverride(int32_t kind);
    const TLcfMusic* MusicOverride(int32_t kind) const {
        return const_cast<TLcfgSystem*>(this)->MusicOverride(kind);
    }
    const TLcfSound* SoundOverride(int32_t kind) const {
        return const_cast<TLcfgSystem*>(this)->SoundOverride(kind);
    }
};

extern TLcfgSystem* LcfgSystem;

// Loads face `index` (0..15, four to a row of 48 x 48 faces) of the "FaceSet"
// picture `name` into the 48 x 48 sheet, mirrored when asked; a missing file
// raises the picture load error. An empty name, or an index outside the
// sheet, leaves the sheet blank.
void LoadFaceSheet(TKestinSheet& sheet, const std::string& name, int32_t index, bool flipped);

}  // namespace zolmar
