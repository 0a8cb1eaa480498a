/*
 * Runs the message window as a state machine that Update steps once per call. StartMessage or
 * StartBattleLine places the window and clears the last message; only after that may AddLine,
 * AddChoice and SetNumberInput fill it. Update serves WaitCounter and WaitForKey first, then lets
 * Type move CurrentPos and CurrentLine through the text, and hands over to UpdateInput when the
 * last line is done. UpdateInput takes a key, a choice or a number, reports it through ResultRef
 * or a variable, and hides the window.
 */
#include "windows/MessageWindow.h"

#include <algorithm>
#include <string_view>

#include "graphics/GR_System.h"
#include "graphics/KestinDraw.h"
#include "input/MultiInput.h"
#include "platform/CodePage.h"
#include "startup/Globals.h"
#include "state/LGD_Party.h"
#include "state/LGD_PartyInfo.h"
#include "state/LGD_System.h"
#include "windows/MessageText.h"

namespace zolmar {

TLcfMessageWindow* LcfMessageWindow = nullptr;
std::function<std::string(int32_t)> TLcfMessageWindow::ActorName;

namespace {

// Without a system state the scene reads as the title, so StartMessage takes the plain top
// placement and ShowGold does nothing.
uint8_t CurrentScene() { return LcfgSystem ? LcfgSystem->SceneId : uint8_t{sceneTitle}; }

bool DecisionOrCancel() {
    return MultiInput && (MultiInput->Triggered(ibDecision) || MultiInput->Triggered(ibCancel));
}

// Test plays and battle tests type at once while Shift is held.
bool FastByShift() { return (IsTestPlay || IsBattleTest) && MultiInput && MultiInput->Pressed(ibShift); }

void PlaySound(int32_t kind) {
    if (LcfgSystem) LcfgSystem->PlaySystemSound(kind);
}

TMessageSources Sources() {
    TMessageSources sources;
    sources.Variable = [](int32_t id) { return LcfgSystem ? LcfgSystem->ReadVariable(id) : 0; };
    sources.ActorName = [](int32_t id) {
        if (id == 0) id = LcfgPartyInfo ? LcfgPartyInfo->MemberId(0) : 0;
        // Tested after actor 0 has been replaced, so a missing party info also ends in an empty
        // name.
        if (id <= 0 || !TLcfMessageWindow::ActorName) return std::string();
        return TLcfMessageWindow::ActorName(id);
    };
    return sources;
}

int64_t PowerOfTen(int32_t n) {
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

bool TLcfMessageWindow::FaceShown() const { return LcfgSystem && LcfgSystem->FaceVisible(); }

bool TLcfMessageWindow::FaceOnLeft() const { return FaceShown() && LcfgSystem->FMessageFaceRight == 0; }

void TLcfMessageWindow::PlaceForField() {
    const TLcfgSystem& system = *LcfgSystem;
    // A saved position outside the three is read as the bottom.
    Position = system.FMessagePosition >= 0 && system.FMessagePosition <= 2 ? system.FMessagePosition : 2;
    if (system.FMessageAvoidHero && LcfgParty) {
        const int32_t h = LcfgParty->ScreenY();
        // The middle is given up whichever way the hero stands: at 120 or lower on the screen the
        // window goes to the top, else to the bottom. A top or bottom window moves only when the
        // hero is at 112 or above, or below 151; between the two it keeps its place.
        if (Position == 1) Position = h >= 120 ? 0 : 2;
        else if (h <= 112) Position = 2;
        else if (h > 151) Position = 0;
    }
    MessageTransparent = system.FMessageTransparent != 0;
    Setup(0, 80 * Position, 320, 80, !WasOpen);
    WasOpen = true;
    if (MessageTransparent) {
        // Only the text shows.
        Surface.FillRect(Surface.BoundsRect(), 0);
        Skin.FillRect(Skin.BoundsRect(), 0);
    }
}

// Clears lines, choices, number input and result writer together, so nothing of the last message
// leaks into the next. InnPrice is left alone, as it is read only while InnMode is set.
void TLcfMessageWindow::ResetMessage() {
    Lines.clear();
    Columns = 1;
    ItemCount = 0;
    LeftMargin = 14;
    // Taken from Width, which is why the window is set up before the reset: 320 - 28 gives 292.
    ItemWidth = Width - 28;
    CurrentLine = CurrentPos = PenX = TextColor = WaitCounter = 0;
    Speed = 1;
    WaitForKey = NoWaitAtEnd = false;
    CancelOption = 0;
    ResultRef = nullptr;
    NumberValue = Digits = VariableId = 0;
    InnMode = false;
    literalNext_ = false;
}

void TLcfMessageWindow::StartMessage() {
    if (CurrentScene() != sceneField || !LcfgSystem) {
        Position = 0;
        Setup(0, 0, 320, 80, false);
    } else {
        PlaceForField();
    }
    ResetMessage();
}

void TLcfMessageWindow::StartBattleLine() {
    Position = 0;
    Setup(0, 0, 320, 32, false);
    ResetMessage();
    Speed = 0;  // types as speed 1
}

void TLcfMessageWindow::AddLine(const std::string& text) {
    if (LineCount() >= MaxLines) return;
    Lines.push_back(ExpandMessageCodes(text, Sources()));
    // A first line that begins with "\$" opens the gold window as soon as it is added, before any
    // typing. The code stays in the line, and when Type meets it ShowGold finds the window open
    // and returns.
    if (Lines.size() == 1 && text.size() >= 2 && text[0] == '\\' && text[1] == '$') ShowGold();
}

void TLcfMessageWindow::AddChoice(const std::string& text) {
    // A choice that finds the window full is dropped whole: a cursor row
    // without its line could be chosen but not seen.
    if (LineCount() >= MaxLines) return;
    // The first choice fixes where the cursor rows begin, so this has to be worked out before
    // AddLine raises the line count. With two lines of text above, the rows start at 16 * 2 + 8 =
    // 40.
    if (ItemCount == 0) TopMargin = 16 * LineCount() + 8;
    AddLine("  " + text);
    ++ItemCount;
}

void TLcfMessageWindow::SetNumberInput(int32_t digits, int32_t variableId) {
    // At least one digit, because UpdateInput takes 0 to mean that there is no number input.
    Digits = std::clamp(digits, 1, MaxDigits);
    VariableId = variableId;
}

void TLcfMessageWindow::ShowGold() {
    if (CurrentScene() != sceneField) return;
    if (GoldWindow.IsOpen() && GoldWindow.CloseStep == 0) return;
    bool animate = true;
    // A gold window that has only begun to close is closed outright and set up again without
    // animation. One further into its closing is opened anew with animation.
    if (GoldWindow.CloseStep == 1) {
        GoldWindow.Close();
        animate = false;
    }
    // It stands at the edge away from the message: at the bottom (208 + 32 = 240) when the message
    // is at the top, otherwise at the top.
    GoldWindow.SetupAndRefresh(232, Position == 0 ? 208 : 0, 88, 32, animate);
}

void TLcfMessageWindow::Hide() {
    GoldWindow.Hide();
    TLcfWindow::Hide();
    // In battle the window is closed at once, which also empties Lines and clears WasOpen.
    if (CurrentScene() == sceneBattle) Close();
}

void TLcfMessageWindow::Close() {
    Lines.clear();
    GoldWindow.Close();
    WasOpen = false;
    TLcfWindow::Close();
}

void TLcfMessageWindow::Update() {
    if (!IsOpen()) return;
    TLcfWindow::Update();
    GoldWindow.Update();
    if (!IsReady()) return;
    // A wait of 2 makes the next two updates only count down; typing goes on in the third.
    if (WaitCounter > 0) {
        --WaitCounter;
        return;
    }
    if (WaitForKey) {
        if (!DecisionOrCancel()) return;
        WaitForKey = false;
    }
    if (CurrentLine < LineCount()) Type();
    else UpdateInput();
}

void TLcfMessageWindow::Type() {
    bool fast = FastByShift();
    while (CurrentLine < LineCount()) {
        const std::string& line = Lines[CurrentLine];
        // Read afresh at each line start, so a "\>" reaches no further than the end of its own
        // line.
        if (CurrentPos == 0) fast = FastByShift();
        bool goOn = true;
        while (goOn && CurrentPos < static_cast<int32_t>(line.size())) {
            // A backslash that is the last byte of the line, or the second of an escaped pair, is
            // typed as a character.
            const bool code = line[CurrentPos] == '\\' && !literalNext_ &&
                              CurrentPos + 1 < static_cast<int32_t>(line.size());
            goOn = code ? TypeCode(line, fast) : TypeCharacter(line, fast);
        }
        // Done even when typing stops for this frame, so the next frame starts on the new line. An
        // empty line takes no frame of its own, since goOn is still true.
        if (CurrentPos >= static_cast<int32_t>(line.size())) {
            CurrentPos = PenX = 0;
            ++CurrentLine;
            if (CurrentLine >= LineCount()) FinishText();
        }
        if (!goOn) return;
    }
}

bool TLcfMessageWindow::TypeCode(const std::string& line, bool& fast) {
    const uint8_t letter = static_cast<uint8_t>(line[CurrentPos + 1]);
    // A backslash before a two-byte character starts no code: it is passed
    // over alone so the character stays whole.
    if (platform::isLeadByte(letter)) {
        ++CurrentPos;
        return true;
    }
    switch (std::tolower(letter)) {
    case 'c': {
        size_t pos = CurrentPos + 2;
        const int32_t n = ReadBracketNumber(line, pos);
        // A number outside 0..19, or a code without a number (-1), leaves the colour as it is.
        if (n >= 0 && n < 20) TextColor = n;
        CurrentPos = static_cast<int32_t>(pos);
        return true;
    }
    case 's': {
        size_t pos = CurrentPos + 2;
        // The clamp also covers a missing number: -1 becomes speed 1, and 50 becomes 20.
        Speed = std::clamp(ReadBracketNumber(line, pos), 1, 20);
        CurrentPos = static_cast<int32_t>(pos);
        return true;
    }
    case '\\':
        // Steps over the first backslash only; the flag makes Type hand the second one to
        // TypeCharacter instead of reading it as a code again.
        ++CurrentPos;
        literalNext_ = true;
        return true;
    case '!':
        WaitForKey = true;
        // The down arrow blinks by this counter, so a restart shows it from the beginning of the
        // wait.
        FrameCounter = 0;
        break;
    case '$': ShowGold(); break;
    case '.':
        if (!fast) WaitCounter = 15;
        break;
    case '|':
        if (!fast) WaitCounter = 60;
        break;
    case '<': fast = false; break;
    case '>': fast = true; break;
    case '^': NoWaitAtEnd = true; break;
    default: break;
    }
    // Codes without a number are two bytes long; unknown letters are passed over the same way and
    // print nothing.
    CurrentPos += 2;
    // Waiting for a key stops the typing even when it runs at once.
    if (WaitForKey) return false;
    if (fast) return true;
    // A code costs time like a character does, but a longer pause wins: at speed 4 "\." waits 15,
    // at speed 20 it waits 19.
    WaitCounter = std::max(WaitCounter, Speed - 1);
    return false;
}

bool TLcfMessageWindow::TypeCharacter(const std::string& line, bool fast) {
    const std::string_view text(line);
    const size_t pos = static_cast<size_t>(CurrentPos);
    const bool literal = literalNext_;
    literalNext_ = false;
    size_t take = CharacterBytes(text, pos);
    const bool hasNext = pos + 1 < text.size();
    const bool nextSingle = hasNext && !platform::isLeadByte(static_cast<uint8_t>(text[pos + 1]));
    bool doubleDollar = false;
    if (take == 1 && !literal && text[pos] == '$') {
        // "$" and a letter make a special glyph; "$$" prints one "$".
        if (nextSingle && text[pos + 1] != '\\') {
            take = 2;
            doubleDollar = text[pos + 1] == '$';
        }
    } else if (take == 1 && Speed <= 1 && nextSingle && text[pos + 1] != '\\' && text[pos + 1] != '$') {
        // At speed 1 or below two single-byte characters go in one step, so "abc" is typed as "ab"
        // and "c". The pair is not formed when the second byte would begin a code or a "$" glyph,
        // which must be met on its own.
        take = 2;
    }
    const std::string_view step = text.substr(pos, take);
    const bool faceLeft = FaceOnLeft();
    // Text beyond the right limit is not drawn, but it is still stepped over so that the line
    // comes to its end.
    if (PenX <= (FaceShown() ? 226 : 298)) {
        // An escaped backslash is drawn alone, never as the start of a code.
        DrawText(PenX + (faceLeft ? 80 : 8), 16 * CurrentLine + 8, step, TextColor, true);
    }
    CurrentPos += static_cast<int32_t>(take);
    // Six pixels for each byte: "$A" moves the pen by 12, while "$$" prints a single character and
    // moves it by 6. A narrow space gives back 3 of its 6 below.
    PenX += 6 * static_cast<int32_t>(take) - (doubleDollar ? 6 : 0);
    for (char c : step)
        if (c == kNarrowSpace) PenX -= 3;
    const bool textLeft = CurrentPos < static_cast<int32_t>(line.size()) || CurrentLine + 1 < LineCount();
    // After the very last character typing goes on, so that Type reaches FinishText in the same
    // frame.
    if (!textLeft || fast) return true;
    // The wait grows with the bytes typed: at speed 4 a single byte waits 2 frames and a two-byte
    // character 4.
    if (Speed >= 2) WaitCounter = std::max(WaitCounter, static_cast<int32_t>(take) * Speed / 2);
    return false;
}

void TLcfMessageWindow::FinishText() {
    FrameCounter = 0;
    if (ItemCount > 0) {
        if (FaceShown()) {
            // The cursor bar is shortened to 320 - 100 = 220 so that it keeps clear of the face.
            ItemWidth = Width - 100;
            LeftMargin = FaceOnLeft() ? 86 : 14;
        }
        SetInputEnabled(true);
    }
    // The next update only counts this down, so input is first looked at in the one after it.
    WaitCounter = 1;
}

void TLcfMessageWindow::UpdateInput() {
    // The first call after the text turns each digit into a column of its own in the row below the
    // last line; keys are read from the next update on.
    if (Digits > 0 && !InputEnabled) {
        Columns = ItemCount = Digits;
        LeftMargin = FaceOnLeft() ? 92 : 20;
        TopMargin = 16 * LineCount() + 8;
        ItemWidth = 6;
        ColumnWidth = 12;
        SetInputEnabled(true);
        return;
    }
    if (!InputEnabled) {
        if (NoWaitAtEnd || DecisionOrCancel()) Hide();
        return;
    }
    if (Digits > 0) {
        UpdateNumberInput();
        return;
    }
    const TMultiInput& input = *MultiInput;
    if (input.Triggered(ibDecision)) {
        // In an inn message the first choice is refused when the party cannot pay, and the window
        // stays open for another choice.
        const bool tooPoor = InnMode && Index == 0 && LcfgPartyInfo && LcfgPartyInfo->FGold < InnPrice;
        if (tooPoor) {
            PlaySound(ssBuzzer);
            return;
        }
        PlaySound(ssDecision);
        if (ResultRef) ResultRef(static_cast<uint8_t>(Index));
        Hide();
    } else if (input.Triggered(ibCancel) && CancelOption != 0) {
        PlaySound(ssCancel);
        if (ResultRef) ResultRef(static_cast<uint8_t>(CancelOption - 1));
        Hide();
    }
}

void TLcfMessageWindow::UpdateNumberInput() {
    const TMultiInput& input = *MultiInput;
    const int step = input.Repeated(ibUp) ? 1 : input.Repeated(ibDown) ? -1 : 0;
    if (step != 0 && Index >= 0 && Index < Digits) {
        const int64_t place = PowerOfTen(Digits - 1 - Index);
        const int64_t digit = NumberValue / place % 10;
        const int64_t changed = (digit + 10 + step) % 10;
        // Only the digit under the cursor changes, with no carry. With three digits, 129 and Index
        // 1, place is 10 and up gives 139; from 190 the 9 wraps to 0 and gives 100.
        NumberValue = static_cast<int32_t>(NumberValue + (changed - digit) * place);
        PlaySound(ssCursor);
    }
    if (input.Triggered(ibDecision)) {
        PlaySound(ssDecision);
        if (LcfgSystem) LcfgSystem->WriteVariable(VariableId, NumberValue);
        Hide();
    }
}

void TLcfMessageWindow::DrawDigits() {
    // Each cell is restored from the skin, gets the cursor if it is the
    // cursor's, and its digit written afresh over cleared contents.
    const std::string value = [&] {
        std::string s = std::to_string(NumberValue);
        // Padded with zeros so that each column has a digit to draw: 37 in four digits reads
        // "0037".
        return std::string(static_cast<size_t>(std::max<int>(Digits - static_cast<int>(s.size()), 0)), '0') + s;
    }();
    const int y = 16 * LineCount() + 8;
    for (int i = 0; i < Digits; ++i) {
        Contents.FillRect(ContentRect(i), 0);
        LcfSystemGraphic->DrawText(Contents, LeftMargin + 12 * i, y, std::string_view(value).substr(i, 1), 0);
    }
    // Cells overlap by two pixels: the cursor's cell goes last so that its
    // neighbours do not cut its frame.
    for (int i = 0; i < Digits; ++i)
        if (i != Index) DrawItemCursor(i, false);
    DrawItemCursor(Index, true);
}

void TLcfMessageWindow::Draw() {
    if (!IsOpen()) return;
    if (Digits > 0 && InputEnabled) DrawDigits();
    TLcfWindow::Draw();
    if (IsReady() && FaceShown()) {
        TKestinSheet& face = LcfgSystem->FFaceSheet;
        MainDraw->Board->Draw(X + (FaceOnLeft() ? 16 : 256), Y + 16, face.BoundsRect(), face);
    }
    // The arrow marks a pause that a key ends: it shows while "\!" waits or when the text is
    // through, 20 counts on and 20 off, and is left out for choices, number input and "\^".
    const bool typing = CurrentLine < LineCount() && !WaitForKey;
    if (!InputEnabled && Digits == 0 && (FrameCounter / 20) % 2 == 0 && !typing && !NoWaitAtEnd)
        LcfSystemGraphic->DrawDownArrow(X + Width / 2 - 8, Y + Height - 8);
    GoldWindow.Draw();
}

}  // namespace zolmar
