#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/KestinSheet.h"
#include "platform/Display.h"

namespace zolmar {

// The base of every framed box on the screen. A window is composed in
// software: the skin (background and frame from the system graphic), the
// contents (text and icons its owner draws) and the surface the two are
// combined into, which is stretched onto the screen board. The contents'
// rows form a ring of VisibleRows + 1 slots, so a scroll draws only the one
// row that comes into view.
//
// A scene creates its windows and calls Update once a frame in its update
// and Draw in its draw; it reads Index, IsReady and the input to act.
class TLcfWindow {
public:
    TLcfWindow();
    virtual ~TLcfWindow() = default;
    TLcfWindow(const TLcfWindow&) = delete;
    TLcfWindow& operator=(const TLcfWindow&) = delete;

    int32_t Columns = 1;
    TKestinSheet Surface;
    TKestinSheet Skin;
    TKestinSheet Contents;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    int32_t ColumnWidth = 0;
    int32_t RowHeight = 16;
    int32_t VisibleRows = 0;
    int32_t LeftMargin = 8;
    int32_t TopMargin = 8;
    int32_t ItemWidth = 0;
    int32_t ItemHeight = 16;
    int32_t ItemCount = 0;
    int32_t Index = 0;
    int32_t TopRow = 0;
    int32_t ScrollOffset = 0;  // pixels of a scroll still to animate, negative after scrolling down
    bool Active = false;
    bool InputEnabled = false;
    int32_t CursorCounter = 0;
    int32_t OpenStep = 0;   // 0 hidden, 1..7 opening, 8 open
    int32_t CloseStep = 0;  // 0 not closing, 1..7 closing, 8 closed
    int32_t FrameCounter = 0;
    TKestinSheet BackSheet;
    int32_t TextTop = 8;
    int32_t LineHeight = 16;
    bool NoBackground = false;
    bool CustomInput = false;

    // The message window's transparency setting of the system state, copied
    // into NoBackground at every Setup; the system state keeps it current.
    static bool MessageTransparent;

    void Setup(int x, int y, int width, int height, bool animate);
    void SetupAndRefresh(int x, int y, int width, int height, bool animate) {
        Setup(x, y, width, height, animate);
        Refresh();
    }
    bool IsOpen() const { return Surface.Width() > 0; }
    bool IsReady() const { return IsOpen() && CloseStep == 0 && OpenStep == 8; }

    virtual platform::Rect ItemRect(int item) const;
    virtual platform::Rect ContentRect(int item) const;
    virtual void DrawItem(int x, int y, int item) {}
    virtual void Refresh();
    virtual void Close();
    virtual void Hide();
    virtual void Update();
    virtual void Draw();
    // System-graphic text into the contents; with immediate (and the list not
    // scrolled) the text's box is copied onto the surface at once.
    virtual void DrawText(int x, int y, std::string_view text, int color, bool immediate);

    void DrawItemCursor(int item, bool withCursor);
    void SetIndex(int index);
    void SetTopRow(int row);
    void SetActive(bool active);
    void SetInputEnabled(bool enabled);

protected:
    virtual void ScrollDown();
    virtual void ScrollUp();
    virtual void HandleInput();
    virtual void ComposeScrolled();
    virtual void CustomInputStep() {}
    // Where the window shows on the screen while it opens or closes: squeezed
    // towards its middle row.
    platform::Rect SqueezedRect() const;
    // The arrows that say more rows lie above or below, blinking.
    void DrawMoreArrows();

private:
    void RedrawSlot(int item);
    bool Translucent() const;
};

// The party's gold and the currency word, right-aligned.
class TLcfGoldWindow : public TLcfWindow {
public:
    // Where the amount comes from; the party sets it when it is created.
    static std::function<int32_t()> PartyGold;

    void Refresh() override;
    void Update() override;
};

// One line of help text at the top of the screen.
class TLcfHelpWindow : public TLcfWindow {
public:
    std::string Text;

    // Spaces become narrow 3-pixel spaces; the window is redrawn only when
    // the text changes.
    void SetText(std::string_view text);
    void Refresh() override;
    void Close() override;
};

}  // namespace zolmar
