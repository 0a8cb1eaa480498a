// Windows on the screen against expected pictures: text in every colour, the
// special glyphs in help lines, the cursor and the "more" arrow of a list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "graphics/KestinPng.h"
#include "support/golden_image.h"
#include "support/test_skin.h"
#include "window_fixture.h"
#include "windows/GameWindows.h"

namespace zolmar {
namespace {

namespace fs = std::filesystem;

// Twenty lines of text, one in each colour.
class ColourList final : public TLcfWindow {
public:
    // The item number doubles as the colour, so the picture shows a wrong colour as well as a
    // misplaced row.
    void DrawItem(int x, int y, int item) override {
        DrawText(x, y, "Couleur " + std::to_string(item) + " $g$k", item, false);
    }
};

class WindowGolden : public testing::WindowTest {
protected:
    WindowGolden() {
        graphic_.SystemSheet.LoadFromBitmap(testing::MakeSkin());
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("zolmar-window-golden-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~WindowGolden() override {
        // After a failure the folder stays, so that the actual picture can be looked at.
        if (!HasFailure()) fs::remove_all(dir_);
    }
    // Turns the 16-bit board into a 24-bit picture, writes it as PNG and compares it with the
    // expected file of the same name. The 5, 6 and 5 colour bits are shifted up and the low bits
    // stay 0, so full white becomes 248, 252, 248; expected pictures must use the same conversion.
    void Expect(const std::string& name) {
        const TKestinBoard& board = *draw_->Board;
        Bitmap picture;
        picture.reset(board.Width(), board.Height(), 24);
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x) {
                const uint16_t c = board.ScanLine(y)[x];
                uint8_t* p = picture.row(y) + 3 * x;
                p[0] = static_cast<uint8_t>((c & 31) << 3);
                p[1] = static_cast<uint8_t>((c >> 5 & 63) << 2);
                p[2] = static_cast<uint8_t>((c >> 11) << 3);
            }
        const fs::path actual = dir_ / (name + ".png");
        WritePngImage(picture, actual.string());
        testing::ExpectMatchesGolden(actual, fs::path(ZOLMAR_SOURCE_DIR) / "tests" / "windows" / "golden" / (name + ".png"));
    }
    fs::path dir_;
};

TEST_F(WindowGolden, TextInEveryColourWithGlyphsCursorAndArrow) {
    TKestinBoard& board = *draw_->Board;
    // Gives a known colour to each pixel the windows leave uncovered. The three windows, 32 + 32 +
    // 176 high, fill the 240 rows.
    board.FillRect({0, 0, 320, 240}, graphic_.BackgroundColor());
    TLcfHelpWindow help;
    help.Setup(0, 0, 320, 32, false);
    help.SetText("$A$B$C$D$E$F$G$H$I$J$K$L$M $N$O$P$Q$R$S$T$U$V$W$X$Y$Z");
    help.Draw();
    TLcfHelpWindow more;
    more.Setup(0, 32, 320, 32, false);
    more.SetText("$a$b$c$d$e$f$g$h$i$j$k$l$m $n$o$p$q$r$s$t$u$v$w$x$y$z");
    more.Draw();
    ColourList list;
    list.Columns = 2;
    // Ten rows of 16 fit between the 8-pixel margins, so two columns show 20 items and the 22 need
    // an eleventh row.
    list.Setup(0, 64, 320, 176, false);
    list.ItemCount = 22;  // two more than fit: the down arrow shows
    list.Refresh();
    // Index 5 is the second column of the third row, which tests the cursor away from the corner.
    list.SetIndex(5);
    list.SetInputEnabled(true);
    list.Draw();
    Expect("colours_glyphs_cursor");
}

}  // namespace
}  // namespace zolmar
