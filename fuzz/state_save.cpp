// Save file reader on arbitrary bytes, with the screen effects and the
// pictures attached and every other chunk kept as bytes: a file that reads
// writes back to what reads again the same, and the state it leaves updates
// and draws inside its tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "graphics/KestinBoard.h"
#include "state/LGD_Picture.h"
#include "state/LGD_Screen.h"
#include "state/SaveData.h"

namespace {

std::vector<uint8_t> WithoutHeader(zolmar::TLcfgSaveData& save) {
    zolmar::TWriteStream out;
    save.WriteGame(out);
    zolmar::TReadStream in(out.Bytes());
    zolmar::ReadVarString(in);
    zolmar::ReadVarInt(in);
    in.Skip(zolmar::ReadVarLength(in));
    return {in.Current(), in.Current() + in.Remaining()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zolmar::TLcfgScreen screen;
    static zolmar::TLcfgPicture pictures;
    static zolmar::TKestinBoard board;
    zolmar::TLcfgSaveData save;
    save.Attach(102, screen, [] { screen.Reset(); });
    save.Attach(103, pictures, [] { pictures.Reset(); });
    save.AfterPictures = [] { screen.RebuildWeatherPalette(); };
    save.AfterRead = [] { screen.ReattachAnimation(); };
    save.ResetAll();
    try {
        zolmar::TReadStream in(data, size);
        save.ReadGame(in);
    } catch (const std::exception&) {
        return 0;
    }
    const std::vector<uint8_t> first = WithoutHeader(save);
    zolmar::TWriteStream whole;
    save.WriteGame(whole);
    save.ResetAll();
    zolmar::TReadStream again(whole.Bytes());
    save.ReadGame(again);
    if (WithoutHeader(save) != first) std::abort();

    if (board.Width() == 0) board.SetSize(320, 240);
    for (int frame = 0; frame < 3; ++frame) {
        screen.Update();
        pictures.UpdateAll();
    }
    screen.DrawWeather(board);
    pictures.DrawAll(board, screen);
    screen.DrawAnimation(board);
    return 0;
}
