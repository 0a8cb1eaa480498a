#pragma once
// The field scene: the map view in which the party walks. Each frame it
// updates the map's runtime objects in a fixed order and draws the tile
// layers, panorama and characters in a fixed layering; it also owns what
// leaves or changes the map: transfers, the start of a battle, the inn and
// the game-over check.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "startup/Scene.h"

namespace zolmar {

class TKestinBoard;
class TLcfGroundItem;

// What a battle is started with; the battle scene takes it over.
struct TBattleRequest {
    int32_t TroopId = 0;
    int32_t Condition = -1;  // -1: chosen from the terrain when the battle starts
    std::string Backdrop;    // folder "Backdrop"
    int32_t TerrainId = 0;
    bool CanEscape = true;
    bool CanLose = false;  // a defeat branches instead of ending the game
    bool FirstStrike = false;
    bool FromEvent = false;
    bool ScreenWasVisible = true;  // the start flashed the screen
};

// What the field needs of units that other issues build: the common events,
// the message window, the map interpreter, the pictures and screen effects,
// the actors and the battle. An empty link is done without.
struct TLcfFieldLinks {
    std::function<void()> UpdateCommonEvents;
    std::function<void()> UpdateMessageWindow;
    // While the window closes, a following message must open it afresh.
    std::function<void()> EndKeepingMessageOpen;
    // The window is at the last but one step of closing: that frame is drawn
    // even when the display lags.
    std::function<bool()> MessageClosingFrame;
    std::function<void()> CloseMessageWindow;
    std::function<bool()> MessageWindowVisible;
    std::function<bool()> MessageWindowAtTop;
    std::function<void()> UpdateScreenEffects;
    std::function<void()> UpdatePictures;
    // One frame of the map interpreter.
    std::function<void()> RunInterpreter;
    // A transfer to another map: neutral tint at once, pictures erased,
    // weather off.
    std::function<void()> ClearScreenForNewMap;
    // A transfer to another map: the interpreters forget the old map's
    // events, whose numbers now name others.
    std::function<void()> ForgetMapEvents;
    std::function<void(TKestinBoard& board)> DrawWeather;
    std::function<void(TKestinBoard& board)> DrawPictures;
    std::function<void(TKestinBoard& board)> DrawMapAnimation;
    std::function<void(TKestinBoard& board)> DrawMessageWindow;
    std::function<void(TKestinBoard& board, int32_t x, int32_t y, int32_t seconds)> DrawTimer;
    std::function<void(TKestinBoard& board)> DrawScreenFrame;
    // Every member fully restored (the inn); some member is alive.
    std::function<void()> RecoverParty;
    std::function<bool()> PartyAlive;
    // The battle scene takes the request over once scene 2 is set.
    std::function<void(const TBattleRequest& request)> HandOverBattle;
};
extern TLcfFieldLinks FieldLinks;

// Scene 0. The main loop calls Update once a frame while the scene number is
// 0, and Draw when the frame is shown (or DrawRequested asks for it).
class TLcfFieldScene : public TLcfScene {
public:
    bool FStarted = false;
    bool FTransferPending = false;
    int32_t FTransferMapId = 0;
    int32_t FTransferX = 0;
    int32_t FTransferY = 0;
    int32_t FTransferDirection = 0;  // 0 keep, 1 up, 2 right, 3 down, 4 left
    bool FDrawRequested = false;

    void Reset() override;
    void Update() override;
    void Draw() override;
    bool DrawRequested() const { return FDrawRequested; }

    void RequestTransfer(int32_t mapId, int32_t x, int32_t y, int32_t direction);
    void PerformTransfer();
    void RefreshAfterTransfer();
    void StartBattle(TBattleRequest request);
    // The random encounter the party's steps asked for.
    void StartEncounterBattle();
    void RestAtInn();
    void CheckGameOver();

protected:
    platform::Point ZoomCentre() const override;

private:
    void DrawTiles(TKestinBoard& board, bool aboveCharacters);
    bool checkingGameOver_ = false;
};

extern TLcfFieldScene* LcfFieldScene;

// Fills the links between the map, the characters, the party and the
// vehicles, once the game state objects exist.
void ConnectFieldState();

// A character as the draw order sees it.
struct TDrawKey {
    int32_t Layer = 1;
    int32_t ScreenX = 0;
    int32_t ScreenY = 0;
    bool IsParty = false;
};

// Sorts by layer, then screen row, then the party after any other character
// at the same height, then screen column. The sort is stable: characters
// equal in all of these keep their list order.
template <class T, class KeyOf>
void SortForDrawing(std::vector<T>& list, KeyOf keyOf);
bool DrawsBefore(const TDrawKey& a, const TDrawKey& b);

// The first tile of the view along one axis and the pixel offset inside it,
// for a scroll position in 1/16 pixel (shake already taken off). Both are
// rounded toward minus infinity, so that a view left of or above the map's
// origin still lines its tiles up.
struct TViewOrigin {
    int32_t Tile = 0;
    int32_t Offset = 0;  // 0..15
};
TViewOrigin ViewOriginOf(int32_t scroll);

// The troops that may be met on square (x, y) of a map on that terrain: the
// map's own encounters and those of every area of the map whose rectangle
// holds the square, each troop that accepts the terrain; troops the
// database lacks are left out.
std::vector<int32_t> EncounterTroops(int32_t mapId, int32_t x, int32_t y, int32_t terrainId);
// One of them at random; 0 when there is none.
int32_t ChooseEncounterTroop(int32_t mapId, int32_t x, int32_t y, int32_t terrainId);
// The special condition a battle on that terrain starts with: 1 first
// strike, 2 back attack, 3 surround, 4 pincer, each tried in turn with its
// chance when the terrain allows it; 0 normal.
int32_t ChooseBattleCondition(const TLcfGroundItem& terrain);

template <class T, class KeyOf>
void SortForDrawing(std::vector<T>& list, KeyOf keyOf) {
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return DrawsBefore(keyOf(a), keyOf(b)); });
}

}  // namespace zolmar
