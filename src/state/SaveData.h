#pragma once
// The save file: the whole game state moved as one. A file is the signature
// "LcfSaveData" followed by top-level chunks 100..114, each the serialised
// form of one game-state object:
//
//   100 header          104 party      108 actors           112 panorama
//   101 system state    105 boat       109 party inventory  113 map interpreter
//   102 screen effects  106 ship       110 teleport list    114 common events
//   103 pictures        107 airship    111 map state
//
// Each object is attached under its chunk by whoever creates it. A chunk
// whose object is not attached is kept as the bytes read and written back
// unchanged, so that a game saved by a build that lacks an object loses
// nothing.
//
// Loading never leaves a half-read game: the file is split into its chunks
// first (a bad length refuses it before anything changes), the running game
// is kept aside in its own save form, and when any object fails to read, the
// game kept aside is read back in its place.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zolmar {

// The small record at the front of each save that the slot list shows.
class TLcfgSaveHeader : public TCatalogBaseItem {
public:
    static constexpr int32_t MemberCount = 4;

    double FSavedAt = 0;  // days since 30 December 1899, local time; > 0: the slot holds a game
    std::string FLeaderName;
    int32_t FLeaderLevel = 0;
    int32_t FLeaderHp = 0;
    std::array<std::string, MemberCount> FMemberFace;
    std::array<int32_t, MemberCount> FMemberFaceIndex{};

    TLcfgSaveHeader() { SetDefaults(); }
    void SetDefaults() override;
    void GetField(int32_t id, TCatalogVarData& d, bool reading) override;

    // Empty and 0 outside members 0..3.
    std::string MemberFaceName(int32_t i) const;
    int32_t MemberFaceIndex(int32_t i) const;
};

// A chunk kept as it was read, for an object this build does not hold;
// written as a single 0 (an empty record or list) when nothing was read.
class TSavedBytes : public TCatalogObject {
public:
    std::vector<uint8_t> Bytes;
    void LoadFromStream(TReadStream& in) override;
    void SaveToStream(TWriteStream& out) override;
};

// The header's leader and faces, taken from the party at saving time.
struct TLcfgSaveHeaderSource {
    std::function<void(TLcfgSaveHeader& header)> Fill;
};

// Local time as the header stores it: days since 30 December 1899, the
// fraction being the time of day.
double CurrentSaveTime();
// The save folder, with a trailing '/': the game's folder, or, when the
// executable is read-only, $XDG_DATA_HOME/<game folder name>/ (default
// ~/.local/share/<game folder name>/). Created when missing.
std::string SaveFolder();
// "Save01.lsd" for slot 1; the width is a minimum ("Save100.lsd").
std::string SaveFileNameOf(int32_t slot);

// What a load or a save did; a failure carries its message.
struct TSaveResult {
    bool Ok = false;
    std::string Error;
    explicit operator bool() const { return Ok; }
};

class TLcfgSaveData {
public:
    static constexpr int32_t FirstChunk = 100;
    static constexpr int32_t LastChunk = 114;
    static constexpr const char* Signature = "LcfSaveData";
    static constexpr const char* BadSignatureMessage =
        "Un script d'évènement fait référence à un \"Rivazovuda\" qui n'existe pas.";

    TLcfgSaveHeader Header;
    TLcfgSaveHeaderSource HeaderSource;
    // While set, reading stops after chunk 100.
    bool FHeaderOnly = false;

    TLcfgSaveData();
    TLcfgSaveData(const TLcfgSaveData&) = delete;
    TLcfgSaveData& operator=(const TLcfgSaveData&) = delete;

    // The object read from and written to chunk `id` (101..114), and how it
    // goes back to its new-game state. Attach in chunk order: that is the
    // order of the reset.
    void Attach(int32_t id, TCatalogObject& object, std::function<void()> reset);
    // An object that is reset with the game but not saved (monsters, the
    // battle interpreter); reset after every saved one.
    void AttachUnsaved(std::function<void()> reset);
    // Whether chunk `id` has its object, or waits as kept bytes.
    bool IsAttached(int32_t id) const;
    // The bytes kept for a chunk without its object.
    const std::vector<uint8_t>& KeptBytes(int32_t id) const;
    // Runs after a whole file was read (the map animation finds its target,
    // the weather palette is rebuilt after the pictures).
    std::function<void()> AfterPictures;
    std::function<void()> AfterRead;

    void ResetAll();
    void WriteGame(TWriteStream& out);
    // Reads a file body over the current state (no reset first); errors are
    // raised. The chunks are read in ascending id order, whatever their order
    // in the file, so that the map state always follows the party that loads
    // its map, and the pictures follow the screen whose weather they rebuild.
    void ReadGame(TReadStream& in);

    // The game read from a file in place of the running one. A file that is
    // missing, damaged or refused leaves the running game as it was.
    TSaveResult LoadFile(const std::string& path);
    // Writes through a temporary file in the same folder and renames it over
    // the old one, so a failed or interrupted save leaves the old file whole.
    TSaveResult SaveFile(const std::string& path);

    // The slot's file: one already there is found whatever the letter case of
    // its name, so the title and this screen see the same saves; a new one is
    // spelled "SaveNN.lsd".
    std::string SaveFileName(int32_t slot) const;
    TSaveResult LoadSlot(int32_t slot);
    TSaveResult SaveSlot(int32_t slot) { return SaveFile(SaveFileName(slot)); }
    // Reads the header of a file into `header` alone: the running game is
    // never touched. False when the file is missing or its header unreadable.
    static bool ReadHeader(const std::string& path, TLcfgSaveHeader& header);
    bool LoadHeader(int32_t slot);

    // The title's new game: everything reset, the party carried to the start
    // position of the map tree.
    void NewGame();

private:
    struct TChunk {
        TCatalogObject* Object = nullptr;
        std::function<void()> Reset;
        TSavedBytes Kept;
    };
    TChunk& ChunkAt(int32_t id) { return chunks_[static_cast<size_t>(id - FirstChunk)]; }
    const TChunk& ChunkAt(int32_t id) const { return chunks_[static_cast<size_t>(id - FirstChunk)]; }
    TCatalogObject& ObjectOf(int32_t id);

    std::array<TChunk, LastChunk - FirstChunk + 1> chunks_;
    std::vector<std::function<void()>> unsaved_;
};

extern TLcfgSaveData* LcfgSaveData;

// The file body split into its top-level chunks, each a view bounded by its
// length; of a repeated id the last one counts. The signature is checked and
// every length must lie inside the data. With headerOnly, the split stops
// after chunk 100.
struct TSaveChunks {
    std::array<bool, TLcfgSaveData::LastChunk - TLcfgSaveData::FirstChunk + 1> Present{};
    std::array<TReadStream, TLcfgSaveData::LastChunk - TLcfgSaveData::FirstChunk + 1> Views{};
};
TSaveChunks SplitSaveChunks(TReadStream& in, bool headerOnly);

}  // namespace zolmar
