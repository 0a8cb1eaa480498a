/*
 * Fills and draws one slot of the save and load screen. SetupSlot reads the slot's header and
 * hands it, or null, to SetupFromHeader, which writes the text into the window and loads the face
 * sheets. The header is needed only during that setup; Draw works from the window and the sheets
 * alone.
 */
#include "windows/SaveFileWindow.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/LD_DataBase.h"
#include "data/LD_Vocabulary.h"
#include "graphics/KestinDraw.h"
#include "startup/Resource.h"
#include "state/SaveData.h"

namespace zolmar {

namespace {

constexpr int32_t kSlotTerm = 0x94, kLevelTerm = 0x80, kHpTerm = 0x81;
constexpr int32_t kFacesPerRow = 4, kFacesPerFile = 16;

std::string Formatted(const char* format, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

int32_t BoundedFaceIndex(int32_t index) { return std::clamp(index, 0, kFacesPerFile - 1); }

TLcfSaveFileWindow::TLcfSaveFileWindow() {
    for (TKestinSheet& face : FFaces) {
        face.SetSize(FaceSize, FaceSize);
        face.Transparent = true;
    }
}

void TLcfSaveFileWindow::SetupSlot(int32_t slot, bool saveMode, bool unreadable) {
    TLcfgSaveHeader header;
    // Without LcfgSaveData nothing is read and the slot is set up as an empty one.
    const bool read = LcfgSaveData && TLcfgSaveData::ReadHeader(LcfgSaveData->SaveFileName(slot), header);
    SetupFromHeader(slot, saveMode, read && !unreadable ? &header : nullptr);
}

void TLcfSaveFileWindow::SetupFromHeader(int32_t slot, bool saveMode, const TLcfgSaveHeader* header) {
    Setup(0, 0, 320, SlotHeight, false);
    const std::string& word = LcfVocabulary.Term(kSlotTerm);
    ItemCount = 1;
    // The cursor covers the label only.
    ItemWidth = 6 * static_cast<int32_t>(std::min<size_t>(word.size(), 40)) + 15;
    FSlot = slot;
    // Used() tests this value, so it must be set before the label's colour is chosen. A null
    // header gives 0, and the return below then comes before header is dereferenced.
    FSaveTime = header ? header->FSavedAt : 0;

    // 0x01 is the narrow space between the word and the number.
    DrawText(8, 8, word + '\x01' + Formatted("%2d", slot), Used() || saveMode ? 0 : 3, true);
    // Cleared before the return for an empty slot, so that faces of an earlier setup do not stay.
    for (TKestinSheet& face : FFaces) {
        face.SetSize(FaceSize, FaceSize);
        face.Clear();
    }
    if (!Used()) return;

    DrawText(8, 24, header->FLeaderName, 0, true);
    DrawText(8, 40, LcfVocabulary.Term(kLevelTerm), 1, true);
    DrawText(20, 40, Formatted("%2d", header->FLeaderLevel), 0, true);
    DrawText(50, 40, LcfVocabulary.Term(kHpTerm), 1, true);
    DrawText(62, 40, Formatted("%3d", header->FLeaderHp), 0, true);
    for (int32_t k = 0; k < FaceCount; ++k) {
        const std::string& name = header->MemberFaceName(k);
        if (name.empty()) continue;
        const int32_t f = BoundedFaceIndex(header->MemberFaceIndex(k));
        const std::string path = LocateResource(name, "FaceSet", PictureExtensions);
        if (path.empty()) continue;
        TKestinSheet& face = FFaces[static_cast<size_t>(k)];
        // A face file that is missing or damaged leaves its place empty.
        try {
            // Face 6 is column 2, row 1, so its offset is (96, 48).
            face.LoadFromFile(path, {(f % kFacesPerRow) * FaceSize, (f / kFacesPerRow) * FaceSize}, false);
        } catch (const std::exception&) {
            face.Clear();
        }
        face.Transparent = true;
    }
}

// The faces are not part of the window's contents: they go straight onto the board, after the
// window so that they lie on top. They start at 96, 152, 208 and 264, and the last ends at 312 of
// the 320 pixels.
void TLcfSaveFileWindow::Draw() {
    TLcfWindow::Draw();
    if (!IsOpen()) return;
    TKestinBoard& board = *MainDraw->Board;
    for (int32_t k = 0; k < FaceCount; ++k) {
        TKestinSheet& face = FFaces[static_cast<size_t>(k)];
        board.Draw(X + 96 + 56 * k, Y + 8, {0, 0, FaceSize, FaceSize}, face);
    }
}

}  // namespace zolmar
