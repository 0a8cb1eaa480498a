#pragma once
// The window of the event command that shows a message, and of its
// relatives: up to four lines typed out character by character, with codes
// for colour, speed, pauses, waiting for a key and the gold window; an
// optional face; up to four choices; or a number input. One instance serves
// the whole game: the interpreter fills it and waits while it is open, the
// field and battle scenes update and draw it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "windows/GameWindows.h"

namespace zolmar {

// Where a choice's result goes. The interpreter hands a writer that finds
// its frame again by a handle, so a frame freed or a stack grown meanwhile
// never receives a stale write.
using TResultWriter = std::function<void(uint8_t result)>;

class TLcfMessageWindow : public TLcfWindow {
public:
    static constexpr int32_t MaxLines = 4;
    // A number input keeps its value within 32 bits: nine digits at most.
    static constexpr int32_t MaxDigits = 9;

    // The name of actor n for the "\N[n]" code; the actors' state sets it.
    // Unknown actors give an empty name. Unset: every name is empty.
    static std::function<std::string(int32_t actorId)> ActorName;

    TLcfGoldWindow GoldWindow;
    std::vector<std::string> Lines;
    int32_t CurrentLine = 0;
    int32_t CurrentPos = 0;
    int32_t PenX = 0;
    int32_t Position = 2;  // 0 top, 1 middle, 2 bottom
    int32_t TextColor = 0;
    int32_t Speed = 1;  // 1 fastest .. 20
    int32_t WaitCounter = 0;
    bool WaitForKey = false;
    bool NoWaitAtEnd = false;
    uint32_t CancelOption = 0;  // 0 cancel not allowed; n: cancel chooses n - 1
    TResultWriter ResultRef;
    int32_t NumberValue = 0;
    int32_t Digits = 0;  // 0: no number input
    int32_t VariableId = 0;
    bool InnMode = false;
    int32_t InnPrice = 0;
    bool WasOpen = false;  // open since the last Close: the next message does not animate

    void StartMessage();
    void StartBattleLine();
    void AddLine(const std::string& text);
    void AddChoice(const std::string& text);
    void ShowGold();
    int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
    // A number input of `digits` places into variable `variableId`; the
    // digit count is kept within 1..MaxDigits.
    void SetNumberInput(int32_t digits, int32_t variableId);
    // True while the window stands at the frame that the field draws even
    // when lagging: the last but one step of closing.
    bool AtClosingFrame() const { return CloseStep == 7; }
    bool Closing() const { return IsOpen() && CloseStep != 0; }

    void Update() override;
    void Draw() override;
    void Hide() override;
    void Close() override;

private:
    bool FaceShown() const;
    bool FaceOnLeft() const;
    void ResetMessage();
    void PlaceForField();
    // Types until the frame's share of the text is done.
    void Type();
    // One code at CurrentPos; false when typing stops for this frame.
    bool TypeCode(const std::string& line, bool& fast);
    // One character step; false when typing stops for this frame.
    bool TypeCharacter(const std::string& line, bool fast);
    void FinishText();
    void UpdateInput();
    void UpdateNumberInput();
    void DrawDigits();

    bool literalNext_ = false;  // the byte at CurrentPos is an escaped backslash
};

// Created by the main form; null before.
extern TLcfMessageWindow* LcfMessageWindow;

}  // namespace zolmar
