#pragma once
// Music and sound-effect settings, nested in system, map-tree, skill, terrain
// and animation records.
#include <string>

#include "data/Catalog.h"

namespace zolmar {

// "(OFF)" as a file name means: no music, or no sound.
inline constexpr const char* NoAudioName = "(OFF)";

class TLcfMusic : public TCatalogBaseItem {
public:
    std::string Name = NoAudioName;  // folder "Music", without extension
    int32_t FadeIn = 0;              // milliseconds
    int32_t Volume = 100;            // percent
    int32_t Tempo = 100;             // percent
    int32_t Balance = 50;            // 0 left, 50 centre, 100 right

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    bool operator==(const TLcfMusic& other) const;
};

class TLcfSound : public TCatalogBaseItem {
public:
    std::string Name = NoAudioName;  // folder "Sound", without extension
    int32_t Volume = 100;
    int32_t Tempo = 100;
    int32_t Balance = 50;

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    bool operator==(const TLcfSound& other) const;
};

}  // namespace zolmar
