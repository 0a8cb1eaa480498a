/*
 * Composes framed windows in memory and stretches them onto the screen board, with a cursor,
 * scrolling lists and opening and closing steps. Setup sizes the sheets and resets the state, so
 * owners set item counts and input afterwards and then refresh. Items are drawn into the contents
 * and copied over the skin onto the surface. Update advances the animations and handles input;
 * Draw shows the result. The gold and help windows add their text after the base refresh has
 * cleared the contents.
 */
#include "windows/GameWindows.h"

#include <algorithm>
#include <cstdio>

#include "data/LD_Battle.h"
#include "data/LD_DataBase.h"
#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/CodePage.h"
#include "state/LGD_System.h"
#include "windows/SystemSound.h"

namespace zolmar {

bool TLcfWindow::MessageTransparent = false;
std::function<int32_t()> TLcfGoldWindow::PartyGold;

namespace {

platform::Rect Box(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// Before the system state exists the scene counts as the title, which gives opaque windows and
// normal rows.
uint8_t CurrentScene() { return LcfgSystem ? LcfgSystem->SceneId : uint8_t{sceneTitle}; }

// The battle screens' compact rows: 15 pixels apart, starting 3 pixels down.
bool CompactRows() { return CurrentScene() == sceneBattle && LcfBattle.WindowStyle == 1; }

}  // namespace

TLcfWindow::TLcfWindow() {
    Surface.Transparent = true;
    Contents.Transparent = true;
}

bool TLcfWindow::Translucent() const {
    const uint8_t scene = CurrentScene();
    return LcfBattle.WindowOption != 0 && (scene == sceneField || scene == sceneBattle);
}

void TLcfWindow::Setup(int x, int y, int width, int height, bool animate) {
    X = x;
    Y = y;
    Width = std::max(width, 0);
    Height = std::max(height, 0);
    const bool compact = CompactRows();
    RowHeight = compact ? 15 : 16;
    TopMargin = compact ? 3 : 8;
    ItemHeight = compact ? 14 : 16;
    Columns = std::max(Columns, 1);
    ColumnWidth = Width / Columns;
    // A height of 80 with 16-pixel rows gives (80 - 16) / 16 = 4 rows; a height below 32 gives
    // none.
    VisibleRows = std::max((Height - 16) / RowHeight, 0);
    LeftMargin = 8;
    ItemWidth = ColumnWidth - 16;
    ItemCount = VisibleRows;
    Index = TopRow = ScrollOffset = CursorCounter = FrameCounter = 0;
    Active = InputEnabled = false;
    TextTop = 8;
    LineHeight = 16;
    NoBackground = MessageTransparent;

    Surface.SetSize(Width, Height);
    Skin.SetSize(Width, Height);
    BackSheet.SetSize(Width, Height);
    // The extra row is the spare ring slot, where the row scrolling into view is drawn while the
    // old rows are still shown.
    Contents.SetSize(Width, Height + RowHeight);

    TLcfSystemGraphic& graphic = *LcfSystemGraphic;
    Surface.Transparent = true;
    Surface.Palette = graphic.SystemSheet.Palette;
    Surface.UpdateColors();
    const bool translucent = Translucent();
    // When translucent, the surface gets the frame alone and the background goes to BackSheet,
    // which has its own opacity.
    if (translucent) graphic.DrawWindowFrame(Surface, 0, 0, Width, Height);
    else graphic.DrawWindow(Surface, 0, 0, Width, Height);
    Skin.Palette = Surface.Palette;
    Skin.UpdateColors();
    // The skin is a copy of the still empty window, used later to erase items and the cursor, so
    // it must be taken before any text is drawn.
    Skin.Draw(0, 0, Surface.BoundsRect(), Surface);
    Contents.Clear();
    Contents.Transparent = true;

    if (translucent) {
        BackSheet.Palette = graphic.SystemSheet.Palette;
        BackSheet.UpdateColors();
        BackSheet.Opacity = 160;
        graphic.DrawWindowBackground(BackSheet, 0, 0, Width, Height);
    } else {
        // All index 0 with a black palette: the window lies on black.
        BackSheet.Clear();
        BackSheet.Opacity = 255;
    }
    // An animated window needs seven updates to reach step 8; otherwise it is ready at once.
    OpenStep = animate ? 1 : 8;
    // Setting up again right after Hide cancels the close. A close already further along runs out,
    // but Update then keeps the window because OpenStep is no longer 0.
    if (CloseStep == 1) CloseStep = 0;
}

platform::Rect TLcfWindow::ItemRect(int item) const {
    const int left = (item % Columns) * ColumnWidth + LeftMargin - 4;
    const int top = (item / Columns - TopRow) * RowHeight + TopMargin;
    return Box(left, top, ItemWidth + 8, ItemHeight);
}

platform::Rect TLcfWindow::ContentRect(int item) const {
    const int left = (item % Columns) * ColumnWidth + LeftMargin - 4;
    // Here the row is a ring slot, not a place in the view. With 4 visible rows and TopRow 3, row
    // 5 is the third row on the surface but lies in slot 5 % 5 = 0 of the contents.
    const int top = ((item / Columns) % (VisibleRows + 1)) * RowHeight + TopMargin;
    return Box(left, top, ItemWidth + 8, ItemHeight);
}

void TLcfWindow::DrawText(int x, int y, std::string_view text, int color, bool immediate) {
    if (!IsOpen()) return;
    LcfSystemGraphic->DrawText(Contents, x, y, text, color);
    // Contents and surface positions agree only while the list is unscrolled. The box is 6 pixels
    // a byte plus 1, so three bytes copy 19 pixels; the length is capped to keep the product
    // within int.
    if (immediate && TopRow == 0)
        Surface.Draw(x, y + 2, Box(x, y + 2, 6 * static_cast<int>(std::min<size_t>(text.size(), 4096)) + 1, 13),
                     Contents);
}

void TLcfWindow::DrawItemCursor(int item, bool withCursor) {
    if (!IsOpen()) return;
    const platform::Rect r = ItemRect(item);
    // The order matters: the skin erases the old cursor, the new cursor goes on top, and the
    // contents come last so that the text stays above it.
    Surface.Draw(r.left, r.top, r, Skin);
    if (Active && withCursor)
        LcfSystemGraphic->DrawCursor(Surface, r, InputEnabled ? (CursorCounter / 10) % 2 : 1);
    Surface.Draw(r.left, r.top, ContentRect(item), Contents);
}

void TLcfWindow::RedrawSlot(int item) {
    const platform::Rect slot = ContentRect(item);
    // The slot still holds a row that left the view, so it is cleared even when no item takes its
    // place.
    Contents.FillRect(slot, 0);
    if (item < ItemCount) DrawItem(slot.left + 4, slot.top, item);
}

void TLcfWindow::Refresh() {
    if (!IsOpen()) return;
    Surface.Draw(0, 0, Skin.BoundsRect(), Skin);
    Contents.FillRect(Contents.BoundsRect(), 0);
    Contents.Transparent = true;
    const int first = TopRow * Columns;
    for (int item = first; item < first + VisibleRows * Columns; ++item) {
        if (item < ItemCount) DrawItem(ContentRect(item).left + 4, ContentRect(item).top, item);
        // Copies the item onto the surface without a cursor; on an active window Update paints the
        // cursor again at its next blink step.
        DrawItemCursor(item, false);
    }
}

void TLcfWindow::SetIndex(int index) {
    DrawItemCursor(Index, false);
    // With no items the upper bound is -1, and the outer max brings the index back to 0.
    Index = std::max(0, std::min(index, ItemCount - 1));
    const int row = Index / Columns;
    // The view jumps here without animation: row 9 with 4 visible rows makes row 6 the top one.
    if (row < TopRow) SetTopRow(row);
    else if (row >= TopRow + VisibleRows) SetTopRow(row - VisibleRows + 1);
}

void TLcfWindow::SetTopRow(int row) {
    TopRow = std::max(row, 0);
    Refresh();
}

void TLcfWindow::SetActive(bool active) {
    Active = active;
    // Input implies an active window. Switching input off alone leaves it active, with a steady
    // cursor instead of a blinking one.
    if (!active) InputEnabled = false;
    CursorCounter = 0;
    DrawItemCursor(Index, true);
}

void TLcfWindow::SetInputEnabled(bool enabled) {
    InputEnabled = enabled;
    if (enabled) Active = true;
    CursorCounter = 0;
    DrawItemCursor(Index, true);
}

void TLcfWindow::Close() {
    // Done while the sheets still exist, because it redraws the cursor's slot.
    SetActive(false);
    OpenStep = CloseStep = 0;
    Surface.FreeImage();
    Skin.FreeImage();
    Contents.FreeImage();
    BackSheet.FreeImage();
}

void TLcfWindow::Hide() {
    if (!IsOpen()) return;
    Refresh();
    SetActive(false);
    // OpenStep 0 tells Update to free the window when the closing steps end, unless Setup has run
    // again by then.
    OpenStep = 0;
    CloseStep = 1;
}

void TLcfWindow::Update() {
    ++FrameCounter;
    if (CloseStep >= 1 && CloseStep <= 8) ++CloseStep;
    else if (OpenStep >= 1 && OpenStep <= 7) ++OpenStep;
    // Closed after the seventh update since Hide: step 1 becomes 8 there.
    if (CloseStep >= 8) {
        if (OpenStep == 0) Close();
        CloseStep = 0;
    }
    if (!IsReady() || !Active) return;
    // Input waits until a running scroll has settled, so one scroll is finished before the next
    // begins.
    if (ScrollOffset == 0) {
        if (InputEnabled) {
            const int old = Index;
            HandleInput();
            if (Index != old) {
                PlaySystemSound(LcfSystem.CursorSound);
                DrawItemCursor(old, false);
                CursorCounter = 0;
            }
        }
        if (ScrollOffset == 0 && CursorCounter % 10 == 0) DrawItemCursor(Index, true);
        ++CursorCounter;
    } else {
        // Four pixels an update, stopping at zero: a row of 16 or 15 pixels takes four updates.
        ScrollOffset = ScrollOffset > 0 ? std::max(ScrollOffset - 4, 0) : std::min(ScrollOffset + 4, 0);
        if (ScrollOffset == 0) {
            // Draw composes only while an offset remains, so the final position has to be composed
            // here.
            ComposeScrolled();
            CursorCounter = 0;
            DrawItemCursor(Index, false);
        }
    }
}

void TLcfWindow::HandleInput() {
    const TMultiInput& input = *MultiInput;
    if (Columns > 1) {
        // Down may also move into a short last row. With 2 columns, 4 visible rows and 9 items,
        // index 7 goes to 8, the last item, rather than 9.
        const bool rowsBelow = (TopRow + VisibleRows) * Columns < ItemCount;
        if (input.Repeated(ibDown) && (Index < ItemCount - Columns || rowsBelow))
            Index = std::min(ItemCount - 1, Index + Columns);
        if (input.Repeated(ibUp) && Index >= Columns) Index = std::max(0, Index - Columns);
        if (input.Repeated(ibRight)) Index = std::min(ItemCount - 1, Index + 1);
        if (input.Repeated(ibLeft)) Index = std::max(0, Index - 1);
    } else if (CustomInput) {
        CustomInputStep();
    } else if (ItemCount > 0) {
        // A list longer than the view stops at its ends, since a scroll moves one row and wrapping
        // would jump several. A list that fits wraps: with 3 items, up from 0 gives (0 + 3 - 1) %
        // 3 = 2.
        if (ItemCount > VisibleRows) {
            if (input.Repeated(ibDown)) Index = std::min(Index + 1, ItemCount - 1);
            if (input.Repeated(ibUp)) Index = std::max(Index - 1, 0);
        } else {
            if (input.Repeated(ibDown)) Index = (Index + 1) % ItemCount;
            if (input.Repeated(ibUp)) Index = (Index + ItemCount - 1) % ItemCount;
        }
    }
    // In a window of several columns without items, the clamp to ItemCount - 1 can give -1.
    Index = std::max(Index, 0);
    const int row = Index / Columns;
    if (row < TopRow) ScrollUp();
    else if (row >= TopRow + VisibleRows) ScrollDown();
}

void TLcfWindow::ScrollDown() {
    // The incoming row is drawn before TopRow changes. The offset then starts at a full row, so
    // the first composed picture still shows the old position.
    for (int c = 0; c < Columns; ++c) RedrawSlot((TopRow + VisibleRows) * Columns + c);
    ++TopRow;
    ScrollOffset = -RowHeight;
}

void TLcfWindow::ScrollUp() {
    for (int c = 0; c < Columns; ++c) RedrawSlot((TopRow - 1) * Columns + c);
    --TopRow;
    ScrollOffset = RowHeight;
}

void TLcfWindow::ComposeScrolled() {
    Surface.Draw(0, 0, Skin.BoundsRect(), Skin);
    const int s = TopRow % (VisibleRows + 1);
    const int o = ScrollOffset + s * RowHeight;
    // The view may wrap past the end of the ring and then needs two copies. With 4 visible rows of
    // 16 pixels, TopRow 3 and offset 0, slots 3 and 4 give the first 32 pixels and slots 0 and 1
    // the other 32.
    const int h = std::min(RowHeight * (VisibleRows - s + 1) - ScrollOffset, RowHeight * VisibleRows);
    Surface.Draw(0, TopMargin, Box(0, TopMargin + o, Width, h), Contents);
    if (o - RowHeight > 0) Surface.Draw(0, TopMargin + h, Box(0, TopMargin, Width, o - RowHeight), Contents);
}

platform::Rect TLcfWindow::SqueezedRect() const {
    double squeeze = 0.5;
    // Half the height is cut from each side at step 1 and nothing at step 8. At height 80, step 4
    // cuts 22 from top and bottom and leaves 36.
    if (CloseStep == 0) squeeze = OpenStep == 0 ? 0.5 : (1.0 - (OpenStep - 1) / 7.0) * 0.5;
    else if (CloseStep < 8) squeeze = CloseStep / 7.0 * 0.5;
    const int c = static_cast<int>(Height * squeeze);
    return {X, Y + c, X + Width, Y + Height - c};
}

void TLcfWindow::DrawMoreArrows() {
    // Shown for 20 updates and hidden for 20; FrameCounter also runs while the window is inactive.
    if ((FrameCounter / 20) % 2 != 0) return;
    if (TopRow > 0) LcfSystemGraphic->DrawUpArrow(X + Width / 2 - 8, Y);
    if ((TopRow + VisibleRows) * Columns < ItemCount) LcfSystemGraphic->DrawDownArrow(X + Width / 2 - 8, Y + Height - 8);
}

void TLcfWindow::Draw() {
    if (!IsOpen()) return;
    if (ScrollOffset != 0) ComposeScrolled();
    const platform::Rect dest = SqueezedRect();
    TKestinBoard& board = *MainDraw->Board;
    if (dest.height() > 0) {
        if (!NoBackground) board.StretchDraw(dest, BackSheet, BackSheet.BoundsRect());
        board.StretchDraw(dest, Surface, Surface.BoundsRect());
    }
    DrawMoreArrows();
}

void TLcfGoldWindow::Refresh() {
    TLcfWindow::Refresh();
    // The amount is left out while the window is still opening.
    if (!IsReady()) return;
    char amount[16];
    std::snprintf(amount, sizeof amount, "%6d", PartyGold ? PartyGold() : 0);
    const std::string& currency = LcfVocabulary.Term(95);
    const int l = static_cast<int>(currency.size());
    // Six characters of 6 pixels end where the currency word begins. With width 88 and a one-byte
    // word, the amount starts at 38 and the word at 74, 8 pixels short of the right edge at its
    // end.
    DrawText(Width - 6 * l - 44, 8, amount, 0, true);
    DrawText(Width - 6 * l - 8, 8, currency, 1, true);
}

void TLcfGoldWindow::Update() {
    const bool wasReady = IsReady();
    TLcfWindow::Update();
    // Becoming ready is the moment the withheld amount can be drawn. A window set up without
    // animation is ready already, so its owner has to refresh it.
    if (IsReady() != wasReady) Refresh();
}

void TLcfHelpWindow::SetText(std::string_view text) {
    std::string narrow(text);
    for (size_t i = 0; i < narrow.size(); ++i) {
        // The byte after a lead byte belongs to the same character and is passed over unchanged.
        if (platform::isLeadByte(static_cast<uint8_t>(narrow[i]))) ++i;
        else if (narrow[i] == ' ') narrow[i] = '\x01';
    }
    // Text holds the narrowed form, so the comparison comes after the replacement. Text set while
    // the window is closed is stored too, and setting it again after Setup draws nothing without a
    // refresh.
    if (narrow == Text) return;
    Text = std::move(narrow);
    Refresh();
}

void TLcfHelpWindow::Refresh() {
    TLcfWindow::Refresh();
    DrawText(8, 8, Text, 0, true);
}

void TLcfHelpWindow::Close() {
    TLcfWindow::Close();
    // Without this, setting the same text after reopening would count as unchanged and leave the
    // window blank.
    Text.clear();
}

}  // namespace zolmar
