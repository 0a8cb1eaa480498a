#pragma once
#include <array>
#include <cstdint>

#include "graphics/KestinSheet.h"
#include "windows/GameWindows.h"

namespace zolmar {

class TLcfgSaveHeader;

// One save slot in the save and load screen: the slot's label and, for a
// used slot, the leader's name, level and hit points and the faces of up to
// four party members, all taken from the slot's save header.
class TLcfSaveFileWindow final : public TLcfWindow {
public:
    static constexpr int32_t FaceSize = 48;
    static constexpr int32_t FaceCount = 4;
    static constexpr int32_t SlotHeight = 64;

    TLcfSaveFileWindow();

    int32_t FSlot = 1;
    std::array<TKestinSheet, FaceCount> FFaces;
    double FSaveTime = 0;  // as stored in the slot's header; 0 or less: the slot is empty

    // Reads the slot's header and draws the window for it. An unreadable
    // slot (a file whose game could not be loaded) shows as an empty one.
    void SetupSlot(int32_t slot, bool saveMode, bool unreadable = false);
    // Draws the window from a header already read.
    void SetupFromHeader(int32_t slot, bool saveMode, const TLcfgSaveHeader* header);
    bool Used() const { return FSaveTime > 0; }

    void Draw() override;
};

// A face index from a header kept inside the 4 x 4 faces of a face file.
int32_t BoundedFaceIndex(int32_t index);

}  // namespace zolmar
