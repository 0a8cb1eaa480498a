#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/Platform.h"
#include "startup/CommandLine.h"

namespace zolmar {

class TKestinDraw;
class TLcfMap;
class TLcfMapTree;
class TLcfScene;
class TLcfFieldScene;
class TLcfgMap;
class TLcfgParty;
class TLcfgPlayer;
class TPartyActorView;
class TLcfgPartyInfo;
class TLcfgShip;
class TLcfSystemGraphic;
class TLcfgSystem;
class TLcfgTeleport;
class TGameState;
class TLcfgScripter;
class TLcfgBattleScripter;
class TLcfgCommonEvent;
class TLcfMessagePool;
class TLcfMessageWindow;
class TMultiInput;

// The main form: creates every long-lived object, runs the frame loop and
// the reset routine, and frees everything in reverse order of creation.
class TFormLcfGameMain {
public:
    TFormLcfGameMain(platform::Platform& platform, StartupOptions options);
    ~TFormLcfGameMain();

    void FormCreate();
    void FormShow();
    // The main routine: the reset, then the frame loop for as long as the game runs.
    void KestinDrawMain();
    // The frame loop alone: each frame updates the current scene and draws
    // it, for as long as the game runs (harnesses that start the game
    // themselves after a reset).
    void PlayFrames();
    void FormCloseQuery();
    void FormDestroy();

    const std::string& Caption() const { return caption_; }
    const StartupOptions& Options() const { return options_; }
    TLcfScene* Scene(int id) const;
    // Puts a scene in place of the one the form made (test harnesses, and
    // scenes that a game replaces).
    void SetScene(int id, std::unique_ptr<TLcfScene> scene);
    // The saves --save-at asked for that were not written, one line each.
    std::vector<std::string> SaveFailures() const;

private:
    void UpdateScene(int id);
    void DrawScene(int id);
    // --load: the game read from the file in place of the title, once.
    void StartFromSaveFile();
    void SaveAtEndOfFrame(uint64_t frame);

    platform::Platform& platform_;
    StartupOptions options_;
    std::string caption_;
    std::unique_ptr<TKestinDraw> draw_;
    bool audioCreated_ = false;
    std::unique_ptr<TMultiInput> input_;
    std::unique_ptr<TLcfMapTree> mapTree_;
    std::unique_ptr<TLcfMap> map_;
    std::unique_ptr<TLcfgSystem> system_;
    std::unique_ptr<TLcfgPlayer> actors_;
    std::unique_ptr<TPartyActorView> actorView_;
    std::unique_ptr<TLcfgPartyInfo> partyInfo_;
    std::unique_ptr<TLcfgTeleport> teleport_;
    std::unique_ptr<TLcfgMap> gameMap_;
    std::unique_ptr<TLcfgParty> party_;
    std::array<std::unique_ptr<TLcfgShip>, 3> vehicles_;
    std::unique_ptr<TLcfSystemGraphic> systemGraphic_;
    std::unique_ptr<TLcfMessagePool> messagePool_;
    std::unique_ptr<TLcfMessageWindow> messageWindow_;
    std::unique_ptr<TLcfgScripter> scripter_;
    std::unique_ptr<TLcfgBattleScripter> battleScripter_;
    std::unique_ptr<TLcfgCommonEvent> commonEvents_;
    std::array<std::unique_ptr<TLcfScene>, 9> scenes_;
    std::unique_ptr<TGameState> gameState_;
    bool loadDone_ = false;
    std::vector<std::string> saveFailures_;
    std::optional<uint64_t> lastFrame_;
};

// The scene the form holds under an id, or null.
TLcfScene* SceneById(int id);

// Brings the whole game back to its start state and shows the title.
void ResetGame();

// The program entry after the command line was read: checks the runtime
// package, then plays. Returns the exit status.
int RunPlayer(const StartupOptions& options);

}  // namespace zolmar
