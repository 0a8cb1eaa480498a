#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "windows/GameWindows.h"

namespace zolmar {

// What the debug windows list: switches or variables, the group of ten
// numbers chosen, and the counts, names and values of the game.
struct TDebugListing {
    bool Variables = false;
    int32_t Group = 0;  // numbers 10 Group + 1 .. 10 Group + 10
    int32_t Count = 0;
    std::function<std::string(int32_t n)> Name;
    std::function<int32_t(int32_t n)> Value;  // a switch reads 0 or 1
};

// Ranges of ten numbers on the page of a hundred that holds the group.
class TLcfDebugLeftWindow : public TLcfWindow {
public:
    const TDebugListing* Listing = nullptr;
    void Refresh() override;
};

// The ten switches or variables of the group; numbers beyond the count stay empty.
class TLcfDebugRightWindow : public TLcfWindow {
public:
    const TDebugListing* Listing = nullptr;
    void Refresh() override;
};

// A variable's value as a sign and seven digits; left and right choose the
// place, up and down change it.
class TLcfDebugValueWindow : public TLcfWindow {
public:
    static constexpr int32_t Largest = 9999999;
    int32_t FValue = 0;

    // Opens the editor on a value, first brought into what it can show.
    void SetupFor(int32_t value);
    void Update() override;
    void Draw() override;
    // The sign and the seven digits.
    std::string Text() const;
};

}  // namespace zolmar
