#pragma once
// The whole player, headless and seeded, on a copy of the demo game, for the
// targets that play crafted input: each run makes a fresh platform and main
// form (nothing carries over from one input to the next), lets the harness
// start the game after the reset, and plays a bounded number of frames with
// keys chosen frame by frame.
//
// A run may end with an error of the game's own (a missing file, a refused
// save, an insertion the game rejects): the player shows those and stops, so
// they are an ending, not a fault. What only a fault of ours throws (a bad
// allocation, an index or a length out of range) aborts, like a crash.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "data/DataFile.h"
#include "data/LD_Animation.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_DataBase.h"
#include "data/LD_Item.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "graphics/KestinDraw.h"
#include "platform/Platform.h"
#include "script/CommandTable.h"
#include "startup/GameMain.h"
#include "startup/Globals.h"

namespace zolmar::fuzzing {

// What the demo may not hold yet, added so that commands naming the first
// few of each find them: an item of every kind, three skills, a second
// actor, a monster and a troop of it, an animation of a few frames, a common
// event to call and a parallel one on switch 1; and pictures for the folders
// the demo leaves empty, borrowed from its own.
inline void FillGame(const std::filesystem::path& game) {
    namespace fs = std::filesystem;
    const struct {
        const char* from;
        const char* to;
    } borrowed[] = {{"Title", "Picture"}, {"Title", "Backdrop"}, {"CharSet", "Monster"}, {"CharSet", "Battle"}};
    for (const auto& b : borrowed) {
        std::error_code absent;
        fs::copy(game / b.from, game / b.to, fs::copy_options::recursive | fs::copy_options::skip_existing, absent);
    }
    LcfDataBase.LoadFromFile((game / "ZOLMAR.ldb").string());
    for (uint8_t kind = TLcfItemItem::Ordinary; kind <= TLcfItemItem::SwitchTurner; ++kind) {
        TLcfItemItem& item = *LcfItem.GetOrCreate(kind + 1);
        if (!item.Name.empty()) continue;
        item.Name = "Item" + std::to_string(kind + 1);
        item.ItemType = kind;
        item.Price = 10;
        item.AnimationID = 1;
    }
    for (uint8_t kind = TLcfSkillItem::Normal; kind <= TLcfSkillItem::Switch; ++kind) {
        TLcfSkillItem& skill = *LcfSkill.GetOrCreate(kind + 1);
        if (!skill.Name.empty()) continue;
        skill.Name = "Skill" + std::to_string(kind + 1);
        skill.SkillType = kind;
        skill.AnimationID = 1;
        skill.Power = 10;
    }
    if (TLcfPlayerItem& second = *LcfPlayer.GetOrCreate(2); second.Name.empty()) {
        second.Assign(*LcfPlayer.GetOrCreate(1));
        second.Name = "Second";
    }
    if (TLcfMonsterItem& monster = *LcfMonster.GetOrCreate(1); monster.Name.empty()) {
        monster.Name = "Monster";
        monster.GraphicName = "People";
        monster.MaxHp = 30;
        monster.Attack = 10;
        monster.Agility = 10;
    }
    if (TLcfMonGroupItem& troop = *LcfMonGroup.GetOrCreate(1); troop.Members.Count() == 0) {
        troop.Name = "Troop";
        for (int32_t n = 1; n <= 2; ++n) {
            TLcfMonGroupMonsterItem& member = *troop.Members.GetOrCreate(n);
            member.MonsterID = 1;
            member.X = 100 * n;
            member.Y = 120;
        }
    }
    if (TLcfAnimationItem& animation = *LcfAnimation.GetOrCreate(1); animation.Name.empty()) {
        animation.Name = "Animation";
        animation.SheetName = "Objects";
        animation.Frames.Clear();
        for (int32_t f = 1; f <= 4; ++f) {
            TLcfAnimationCellItem& cell = *animation.Frames.GetOrCreate(f)->Cells.GetOrCreate(1);
            cell.Visible = 1;
            cell.CellIndex = f;
            cell.X = 4 * f;
            cell.Zoom = 100;
        }
    }
    for (int32_t id : {1, 2}) {
        TLcfCommonEventItem& common = *LcfCommonEvent.GetOrCreate(id);
        if (!common.Name.empty()) continue;
        common.Name = "Common" + std::to_string(id);
        TLcfEventScriptList script;
        TLcfEventScriptLine line;
        line.Code = 10220;  // variable 3 += 1
        line.Params = {0, 3, 3, 1, 0, 1};
        script.Add(line);
        script.Add(TLcfEventScriptLine{});
        common.Script.Assign(script);
        common.Trigger = id == 1 ? TLcfCommonEventItem::CallOnly : TLcfCommonEventItem::Parallel;
        common.UseSwitch = id == 2;
        common.SwitchID = 1;
    }
    WriteWholeFile((game / "ZOLMAR.ldb").string(), LcfDataBase.SaveToBytes());
    LcfDataBase.ResetToDefaults();
}

// The demo game copied and filled once per process, in a temporary folder
// that is the game folder of every run; the copy's path ends in '/'.
inline std::filesystem::path CopyFolder() {
    return std::filesystem::temp_directory_path() / ("zolmar-fuzz-game-" + std::to_string(::getpid()));
}

inline const std::string& GameCopy() {
    static const std::string folder = [] {
        std::filesystem::remove_all(CopyFolder());
        std::filesystem::copy(ZOLMAR_DEMO_DIR, CopyFolder(), std::filesystem::copy_options::recursive);
        FillGame(CopyFolder());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(CopyFolder(), ignored);
        });
        return CopyFolder().string() + "/";
    }();
    return folder;
}

// Saves a run wrote stay out of the next run.
inline void RemoveSaves() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(GameCopy(), ignored))
        if (entry.path().extension() == ".lsd") std::filesystem::remove(entry.path(), ignored);
}

// Thrown at the end of the last frame, or at the line after the last one a
// run may execute: unwinds every loop of the game.
struct EnoughFrames {};

// An interpreter runs up to 10000 lines a frame without waiting, which is
// quick in a release build, but slow enough under the sanitizers to pass
// for a hang: a run ends after this many lines. Every command's handler is
// wrapped in one that counts (the main form registers the scenes' own
// commands again each run, so the wrapping is done after it has).
inline constexpr int64_t kLineCap = 100000;

inline int64_t& LinesRun() {
    static int64_t lines = 0;
    return lines;
}

inline std::array<TCommandHandler, TCommandTable::MaxCode + 1>& WrappedHandlers() {
    static std::array<TCommandHandler, TCommandTable::MaxCode + 1> handlers{};
    return handlers;
}

inline void CountedCommand(TCommand& command) {
    if (++LinesRun() > kLineCap) throw EnoughFrames{};
    WrappedHandlers()[static_cast<size_t>(command.Line.Code)](command);
}

inline void CountCommands() {
    LinesRun() = 0;
    for (int32_t code = 0; code <= TCommandTable::MaxCode; ++code)
        if (const TCommandHandler handler = Commands().Find(code); handler && handler != CountedCommand) {
            WrappedHandlers()[static_cast<size_t>(code)] = handler;
            Commands().Register(code, CountedCommand);
        }
}

struct Run {
    int frames = 300;
    // Starts the game after each reset, in place of the title (null: the
    // title). Runs inside the frame loop's unwinding, so it may wait frames.
    std::function<void()> start;
    // Before frame n (from 1): the keys held during it.
    std::function<void(uint64_t frame, platform::InputState& keys)> keys;
    StartupOptions options;
};

inline void Play(const Run& run) {
    GameFolder = GameCopy();
    RemoveSaves();
    StartupOptions options = run.options;
    options.headless = true;
    options.seed = 1;
    platform::Platform platform(platform::PlatformOptions{.headless = true});
    TFormLcfGameMain form(platform, options);
    try {
        form.FormCreate();
        form.FormShow();
        CountCommands();
        // One frame in eight is drawn, as a lagging display would: drawing
        // is much the same each frame and the slowest part of one.
        MainDraw->ShowEvery = 8;
        const uint64_t first = MainDraw->FrameNumber();
        MainDraw->OnEndOfFrame = [&](uint64_t frame) {
            if (frame >= first + static_cast<uint64_t>(run.frames)) throw EnoughFrames{};
            if (run.keys) run.keys(frame + 1 - first, platform.input());
        };
        if (run.start)
            MainDraw->OnMain = [&] {
                ResetGame();
                run.start();
                form.PlayFrames();
            };
        MainDraw->Run();
    } catch (const EnoughFrames&) {
    } catch (const std::bad_alloc&) {
        std::abort();
    } catch (const std::length_error&) {
        std::abort();
    } catch (const std::out_of_range&) {
        std::abort();
    } catch (const std::exception&) {
        // The game's own error: the player would show it and end.
    }
    form.FormCloseQuery();
}

}  // namespace zolmar::fuzzing
