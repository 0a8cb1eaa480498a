#pragma once
// The system record: vehicles, title and game-over pictures, window skins,
// the initial party, the menu layout, music, sounds and transitions.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/LD_Music.h"

namespace zolmar {

// One member of the battle test's party.
class TLcfTestPlayerItem : public TCatalogItem {
public:
    int32_t ActorID = 1;
    int32_t Level = 1;
    int32_t Equipment[5] = {};  // item ids, 16-bit each, slots 0 to 4

    TLcfTestPlayerItem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;
    void LoadFromStream(TReadStream& in) override;
    // The item id in that slot, 0 outside 0..4.
    int32_t EquipmentAt(int32_t slot) const;
};
using TLcfTestPlayer = TCatalogOf<TLcfTestPlayerItem>;

class TLcfSystem : public TCatalogBaseItem {
public:
    static constexpr int VehicleCount = 3;
    static constexpr int TransitionCount = 6;

    int32_t FormatNumber = 2000;
    std::string VehicleSheet[VehicleCount];
    int32_t VehicleIndex[VehicleCount] = {};
    std::string TitlePicture;
    std::string GameOverPicture;
    std::string SystemGraphic;
    std::string SystemGraphic2;
    int32_t InitialPartySize = 1;
    std::vector<uint8_t> InitialParty;  // 16-bit actor ids
    int32_t MenuCommandCount = 1;
    std::vector<uint8_t> MenuCommands;  // 16-bit command codes
    TLcfMusic TitleMusic, BattleMusic, VictoryMusic, InnMusic;
    TLcfMusic VehicleMusic[VehicleCount];
    TLcfMusic GameOverMusic;
    TLcfSound CursorSound, DecisionSound, CancelSound, BuzzerSound, BattleStartSound, EscapeSound,
        MonsterActionSound, MonsterDamageSound, ActorDamageSound, EvasionSound, MonsterDefeatSound, ItemSound;
    // Erase and show effects of teleports, battle starts and battle ends.
    uint8_t Transition[TransitionCount] = {};
    int32_t WallpaperMode = 0;
    int32_t FontChoice = 0;
    std::string BattleTestBackdrop;
    TLcfTestPlayer TestPlayers;
    int32_t SaveCount = 0;
    int32_t EquipByClass = 0;
    int32_t UseFrame = 0;
    std::string FrameGraphic;
    uint8_t UseRows = 0;

    TLcfSystem() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // Entries at a 0-based index; 0 outside the count or the bytes read.
    int32_t InitialPartyActor(int32_t index) const;
    int32_t MenuCommand(int32_t index) const;

private:
    int32_t editor81_ = 1;
    uint8_t editor82_ = 1;
    int32_t editor94_ = 1;
    int32_t editor95_ = 0;
    int32_t editor96_ = 0;
    int32_t editor98_ = 0;
};

// The 16-bit little-endian entry `index` of a table whose count is kept
// apart from its bytes: 0 unless both the count and the bytes hold it.
int32_t Table16At(const std::vector<uint8_t>& bytes, int32_t count, int32_t index);

}  // namespace zolmar
