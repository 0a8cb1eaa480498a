// One event script from outside, played: the bytes become the page of an
// event on the map a new game of the demo starts on, and the whole
// player runs it for a few seconds of frames with keys pressed now and then,
// through the interpreter, the field, the message window, the pictures, the
// screen effects and every scene a command opens (menu, shop, name input,
// saves, battle, game over).
//
// The bytes, decoded so that most of them make real commands:
//   flags   bit 0 a parallel page (else it starts at once), bits 1-7 the keys
//   lines   until the bytes end, at most 64:
//     code  a byte picking one of the registered commands; 255 and two
//           bytes (low first) give any code
//     shape indentation in bits 0-1 (3: a number follows), the parameter
//           count in bits 2-5 (15: a byte follows, up to 63), a text in
//           bits 6-7 (its length byte follows, up to 47)
//     the parameters, then the text
//   numbers are one byte: 0-223 as they stand, 224-254 from -31 to -1, 255
//   and four bytes (low first) any value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "data/LD_Event.h"
#include "data/LD_EventScript.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "battle/BattleCommands.h"
#include "fuzz/played_game.h"
#include "platform/VirtualKeys.h"
#include "scenes/LS_Title.h"
#include "scenes/SaveCommand.h"
#include "scenes/SceneCommands.h"
#include "script/CommandTable.h"
#include "state/LGD_Event.h"
#include "state/LGD_System.h"

namespace {

using namespace zolmar;

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t Word() {
        const uint32_t low = Byte();
        return static_cast<int32_t>(low | uint32_t{Byte()} << 8);
    }
    int32_t Number() {
        const uint8_t b = Byte();
        if (b < 224) return b;
        if (b < 255) return b - 255;
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= uint32_t{Byte()} << (8 * i);
        return static_cast<int32_t>(value);
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Every code with a handler, the scenes' own commands included (as the main
// form registers them).
const std::vector<int32_t>& RegisteredCodes() {
    static const std::vector<int32_t> codes = [] {
        RegisterSceneCommands(Commands());
        RegisterBattleCommands(Commands());
        RegisterSaveCommand(Commands());
        std::vector<int32_t> found;
        for (int32_t code = 0; code <= TCommandTable::MaxCode; ++code)
            if (Commands().Find(code)) found.push_back(code);
        return found;
    }();
    return codes;
}

TLcfEventScriptList DecodeScript(Bytes& in) {
    const std::vector<int32_t>& codes = RegisteredCodes();
    TLcfEventScriptList script;
    for (int n = 0; n < 64 && !in.Empty(); ++n) {
        TLcfEventScriptLine line;
        const uint8_t pick = in.Byte();
        line.Code = pick == 255 || codes.empty() ? in.Word() : codes[pick % codes.size()];
        const uint8_t shape = in.Byte();
        line.Indent = (shape & 3) == 3 ? in.Number() : shape & 3;
        const int count = (shape >> 2) & 15;
        for (int p = 0, n = count == 15 ? in.Byte() % 64 : count; p < n; ++p) line.Params.push_back(in.Number());
        if (shape >> 6) {
            const uint8_t length = in.Byte() % 48;
            for (uint8_t i = 0; i < length; ++i) line.Text.push_back(static_cast<char>(in.Byte()));
        }
        script.Add(line);
    }
    script.Add(TLcfEventScriptLine{});
    return script;
}

// Where a new game of the demo starts, and that map as built, read once.
struct StartMap {
    int32_t id, x, y;
    std::vector<uint8_t> bytes;
};

const StartMap& Start() {
    static const StartMap start = [] {
        TLcfMapTree tree;
        tree.LoadFromFile(fuzzing::GameCopy() + "ZOLMAR.lmt");
        const TLcfMapStartPosition& at = tree.StartPosition;
        const int32_t id = at.StartMapID(0);
        return StartMap{id, at.StartX(0), at.StartY(0), ReadWholeFile(fuzzing::GameCopy() + MapFileName(id))};
    }();
    return start;
}

// The start map with its events replaced: event 1 runs the script, beside
// the party's start square; event 2 is a figure the script can move, show
// animations on or erase.
void WriteScriptedMap(const TLcfEventScriptList& script, bool parallel) {
    const StartMap& start = Start();
    TLcfMap map(start.id);
    map.LoadFromBytes(start.bytes);
    std::string sheet;
    for (int32_t i = 0; i < map.Events.Count() && sheet.empty(); ++i)
        for (int32_t p = 0; p < map.Events.EventAt(i).Pages.Count() && sheet.empty(); ++p)
            sheet = map.Events.EventAt(i).Pages.PageAt(p).CharSheetName;
    map.Events.Clear();
    TLcfEventItem& scripted = *map.Events.GetOrCreate(1);
    scripted.X = start.x + 1;
    scripted.Y = start.y;
    TLcfEventPageItem& page = *scripted.Pages.GetOrCreate(1);
    page.Script.Assign(script);
    page.Trigger = parallel ? etParallel : etAutoStart;
    TLcfEventItem& figure = *map.Events.GetOrCreate(2);
    figure.X = start.x - 1;
    figure.Y = start.y;
    TLcfEventPageItem& look = *figure.Pages.GetOrCreate(1);
    look.CharSheetName = sheet;
    look.Layer = 1;
    look.MoveType = 1;  // wanders
    map.SaveToFile(fuzzing::GameCopy() + MapFileName(start.id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Bytes in(data, size);
    const uint8_t flags = in.Byte();
    fuzzing::Run run;
    run.frames = 300;
    run.start = [] {
        LcfgSystem->SceneId = sceneField;
        TLcfTitleScene::StartNewGame();
    };
    // Decision every few frames; cancel, the menu key and walking now and then.
    const int period = 6 + ((flags >> 1) & 7);
    run.keys = [flags, period](uint64_t frame, platform::InputState& keys) {
        namespace vk = platform::vk;
        keys.setKey(vk::Return, frame % period == 0);
        keys.setKey(vk::Escape, (flags & 16) && frame % 53 == 0);
        const int arrows[] = {vk::Left, vk::Up, vk::Right, vk::Down};
        for (int i = 0; i < 4; ++i)
            keys.setKey(arrows[i], (flags & 32) && (frame / 16 + (flags >> 6)) % 4 == static_cast<uint64_t>(i));
    };
    WriteScriptedMap(DecodeScript(in), flags & 1);
    fuzzing::Play(run);
    return 0;
}
