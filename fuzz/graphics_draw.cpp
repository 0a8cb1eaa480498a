// Every drawing operation of sheets and boards with arbitrary rectangles,
// positions, zooms and colour settings: nothing may read or write outside
// the pictures.
#include <cstdint>
#include <cstring>

#include "graphics/KestinBoard.h"
#include "graphics/KestinSheet.h"

namespace {

// Takes values off the front of the input; zero once it is used up.
struct Reader {
    const uint8_t* data;
    size_t left;

    // Takes a whole T or nothing: with 3 bytes left an int32_t reads as zero and the bytes stay,
    // so a later one-byte take still gets them.
    template <class T>
    T take() {
        T value{};
        if (left >= sizeof(T)) {
            std::memcpy(&value, data, sizeof(T));
            data += sizeof(T);
            left -= sizeof(T);
        }
        return value;
    }
    // Mostly small numbers, sometimes any 32-bit one.
    int number() { return take<uint8_t>() & 0x80 ? take<int32_t>() : int(take<int8_t>()); }
    // Braces evaluate left to right, so the four fields take input in a fixed order.
    zolmar::platform::Rect rect() { return {number(), number(), number(), number()}; }
    // An odd first byte lets through any double, including NaN, infinities and negatives; an even
    // one gives 0 to 15.9375 in sixteenths, so 24 means 1.5.
    double zoom() { return take<uint8_t>() & 1 ? take<double>() : take<uint8_t>() / 16.0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zolmar;
    Reader in{data, size};
    // Sheets are 0 to 39 pixels a side and boards 0 to 49, so empty pictures occur.
    const int sheetWidth = in.take<uint8_t>() % 40, sheetHeight = in.take<uint8_t>() % 40;
    const int boardWidth = in.take<uint8_t>() % 50, boardHeight = in.take<uint8_t>() % 50;
    TKestinSheet sheet(sheetWidth, sheetHeight);
    TKestinBoard board(boardWidth, boardHeight);
    for (int i = 0; i < sheetWidth * sheetHeight; ++i) sheet.Pixels()[i] = in.take<uint8_t>();
    sheet.Transparent = in.take<uint8_t>() & 1;
    sheet.Opacity = in.take<int16_t>();

    // Ends because every pass takes at least the op byte.
    while (in.left > 0) {
        const int op = in.take<uint8_t>() % 9;
        // These operands are read before the switch, whatever the operation, so changing only the
        // op byte leaves them with the same values.
        const platform::Rect a = in.rect(), b = in.rect();
        const int x = in.number(), y = in.number();
        const double zoom = in.zoom();
        const int p1 = in.number(), p2 = in.number(), p3 = in.number();
        const int halfWidth = in.number(), halfHeight = in.number();
        switch (op) {
            case 0: board.Draw(x, y, a, sheet); break;
            case 1: board.StretchDraw(a, sheet, b); break;
            case 2: board.DrawZoom(x, y, zoom, halfWidth, halfHeight, a, sheet); break;
            case 3: board.DrawRotate(x, y, zoom, p1, halfWidth, halfHeight, a, sheet); break;
            case 4: board.DrawWave(x, y, zoom, p1, p2, p3, halfWidth, halfHeight, a, sheet); break;
            // Source and destination are the same board, so the two areas may overlap.
            case 5: board.CopyRect(x, y, a, board); break;
            case 6: sheet.Draw(x, y, a, sheet); break;
            case 7:
                sheet.FillRect(a, 3);
                board.FillRect(b, p1);
                break;
            case 8:
                (void)sheet.SameArea(a, b);
                (void)sheet.IsAreaClear(a);
                (void)sheet.IsAreaFilled(b);
                // The colour control and the brightness stay set after this pass, so later
                // operations in the same input run with them in place.
                sheet.ColorControl1.SetAll(p1, p2, p3, halfWidth, halfHeight, x, y, in.number(), true);
                sheet.RotateHue(p1);
                board.Brightness = p2;
                break;
        }
    }
    return 0;
}
