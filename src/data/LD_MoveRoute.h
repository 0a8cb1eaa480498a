#pragma once
// Move routes: a packed list of movement commands with repeat and skip flags.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zolmar {

// One movement command. Which parameters it carries depends on its code.
struct TLcfMoveRouteItem {
    static constexpr int32_t SwitchOn = 32;    // Value: switch id
    static constexpr int32_t SwitchOff = 33;   // Value: switch id
    static constexpr int32_t ChangeSheet = 34; // Name, Index
    static constexpr int32_t PlaySound = 35;   // Name, Volume, Tempo, Balance

    int32_t Code = 0;
    int32_t Value = 0;
    std::string Name;
    int32_t Index = 0;
    int32_t Volume = 0;
    int32_t Tempo = 0;
    int32_t Balance = 0;

    bool operator==(const TLcfMoveRouteItem&) const = default;
};

class TLcfMoveRoute : public TCatalogBaseItem {
public:
    int32_t CommandBytesLength = 0;
    std::vector<uint8_t> CommandBytes;
    uint8_t Repeat = 1;
    uint8_t SkipImpossible = 0;

    int32_t CommandCount() const { return static_cast<int32_t>(commands_.size()); }
    // Null outside 0..CommandCount-1.
    const TLcfMoveRouteItem* Commands(int32_t index) const;
    void AddCommand(TLcfMoveRouteItem command);
    // Replaces the packed bytes and decodes them (EReadError when cut short).
    void SetCommands(const uint8_t* bytes, size_t length);
    // Same number of commands with the same codes (parameters not compared).
    bool SameCommands(const TLcfMoveRoute& other) const;

    // The commands until the data ends, charged to the stream's budget.
    static std::vector<TLcfMoveRouteItem> Decode(TReadStream& in);
    static void Encode(const std::vector<TLcfMoveRouteItem>& commands, TWriteStream& out);

    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;

private:
    void DecodeCommands(TLoadBudget* budget = nullptr);
    void EncodeCommands();
    std::vector<TLcfMoveRouteItem> commands_;
};

}  // namespace zolmar
