/*
 * Saves, loads and resets the running game through a table with one entry per chunk, where kept
 * bytes stand in for an object that is not attached. Saving runs from SaveFile into WriteGame.
 * Loading runs through LoadFile, which checks the framing, takes a snapshot, resets everything and
 * then calls ReadGame. Objects must be attached before a load, since attaching one discards the
 * bytes kept for its chunk. Slot headers can be read on their own through ReadHeader, which uses
 * no attached object.
 */
#include "state/SaveData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/DataFile.h"
#include "startup/Resource.h"
#include "data/LD_MapTree.h"
#include "platform/SettingsStore.h"
#include "startup/Globals.h"
#include "startup/Resource.h"
#include "state/LS_Field.h"

namespace zolmar {

TLcfgSaveData* LcfgSaveData = nullptr;

// ---- header -----------------------------------------------------------------

void TLcfgSaveHeader::SetDefaults() {
    FSavedAt = 0;
    FLeaderName.clear();
    FLeaderLevel = FLeaderHp = 0;
    for (auto& face : FMemberFace) face.clear();
    FMemberFaceIndex.fill(0);
}

void TLcfgSaveHeader::GetField(int32_t id, TCatalogVarData& d, bool) {
    static constexpr const char* faceNames[MemberCount] = {"FMemberFace0", "FMemberFace1", "FMemberFace2",
                                                           "FMemberFace3"};
    static constexpr const char* indexNames[MemberCount] = {"FMemberFaceIndex0", "FMemberFaceIndex1",
                                                            "FMemberFaceIndex2", "FMemberFaceIndex3"};
    switch (id) {
    case 1: d.Real("FSavedAt", FSavedAt, 0.0); return;
    case 11: d.String("FLeaderName", FLeaderName, true); return;
    case 12: d.Integer("FLeaderLevel", FLeaderLevel, 0); return;
    case 13: d.Integer("FLeaderHp", FLeaderHp, 0); return;
    }
    // Ids 21 to 28 alternate face name and face index, two per member. Id 25 gives member 2 and an
    // even offset, so its name; id 26 gives the same member's index.
    if (id >= 21 && id <= 28) {
        const int32_t member = (id - 21) / 2;
        if ((id - 21) % 2 == 0) d.String(faceNames[member], FMemberFace[member], true);
        else d.Integer(indexNames[member], FMemberFaceIndex[member], 0);
    }
}

std::string TLcfgSaveHeader::MemberFaceName(int32_t i) const {
    return i >= 0 && i < MemberCount ? FMemberFace[static_cast<size_t>(i)] : std::string();
}
int32_t TLcfgSaveHeader::MemberFaceIndex(int32_t i) const {
    return i >= 0 && i < MemberCount ? FMemberFaceIndex[static_cast<size_t>(i)] : 0;
}

// ---- kept bytes -------------------------------------------------------------

void TSavedBytes::LoadFromStream(TReadStream& in) {
    // Takes everything left in the stream, so the caller must pass a view bounded to one chunk, as
    // ReadGame does.
    Bytes.assign(in.Current(), in.Current() + in.Remaining());
    in.Skip(in.Remaining());
}

void TSavedBytes::SaveToStream(TWriteStream& out) {
    // Nothing read: an empty record or an empty list, both a single 0.
    if (Bytes.empty()) out.WriteByte(0);
    else out.WriteBytes(Bytes.data(), Bytes.size());
}

// ---- names and folders ------------------------------------------------------

double CurrentSaveTime() {
    using namespace std::chrono;
    // Microseconds, so that two saves made in quick succession keep their
    // order: the load screen opens on the newest.
    const auto clock = system_clock::now();
    const std::time_t now = system_clock::to_time_t(clock);
    // The conversion to time_t may round up instead of down, which makes this difference negative;
    // the clamp below then counts it as 0.
    const auto micros = duration_cast<microseconds>(clock - system_clock::from_time_t(now)).count();
    std::tm local{};
    if (const std::tm* t = std::localtime(&now)) local = *t;
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // Calendar days are counted from the local date, so a daylight saving change cannot shift the
    // result. Noon on 1 January 1900 gives 2 days plus 43200 / 86400, that is 2.5.
    const auto days = (sys_days(date) - sys_days(year{1899} / December / 30)).count();
    const int seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(days) + (seconds + std::clamp<double>(micros, 0, 999999) / 1e6) / 86400.0;
}

std::string SaveFolder() {
    std::string folder = GameFolder;
    if (ExeIsReadOnly) {
        // A folder name the game folder cannot give (empty, "..") falls back
        // to one of our own, so the path never leaves the data folder.
        const std::string name = IsSafeResourceName(GameFolderName) ? GameFolderName : std::string("zolmar");
        const char* data = std::getenv("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME is ignored like an unset one. The home folder is then used, or
        // the temporary folder when there is no home.
        std::string base = data && data[0] == '/' ? std::string(data) : std::string();
        if (base.empty()) {
            const std::string home = platform::homeFolder();
            base = (home.empty() ? TempFolder() : WithTrailingDelimiter(home)) + ".local/share";
        }
        folder = WithTrailingDelimiter(base) + name;
    }
    folder = WithTrailingDelimiter(folder);
    ForceDirectories(folder);
    return folder;
}

std::string SaveFileNameOf(int32_t slot) {
    char name[32];
    std::snprintf(name, sizeof name, "Save%.2d.lsd", static_cast<int>(slot));
    return name;
}

// ---- chunks -----------------------------------------------------------------

TSaveChunks SplitSaveChunks(TReadStream& in, bool headerOnly) {
    if (ReadVarString(in) != TLcfgSaveData::Signature) throw EReadError(TLcfgSaveData::BadSignatureMessage);
    TSaveChunks chunks;
    while (!in.AtEnd()) {
        const int32_t id = ReadVarInt(in);
        // Refused when negative or past the end of the data.
        const size_t length = ReadVarLength(in);
        // Taking the view moves the input past the chunk whatever its id, so the unknown ids
        // skipped on the next line do not disturb the framing of those that follow.
        TReadStream view = in.Take(length);
        if (id < TLcfgSaveData::FirstChunk || id > TLcfgSaveData::LastChunk) continue;
        const auto index = static_cast<size_t>(id - TLcfgSaveData::FirstChunk);
        chunks.Present[index] = true;
        chunks.Views[index] = view;
        if (headerOnly && id == TLcfgSaveData::FirstChunk) break;
    }
    return chunks;
}

// ---- save data ---------------------------------------------------------------

TLcfgSaveData::TLcfgSaveData() = default;

// The header's id is refused because chunk 100 is served by the Header member. Only the address of
// the object is stored, so it must outlive its use here. Bytes kept earlier for the chunk are
// dropped, not handed to the object.
void TLcfgSaveData::Attach(int32_t id, TCatalogObject& object, std::function<void()> reset) {
    if (id <= FirstChunk || id > LastChunk) throw std::logic_error("no such save chunk");
    ChunkAt(id).Object = &object;
    ChunkAt(id).Reset = std::move(reset);
    ChunkAt(id).Kept.Bytes.clear();
}

void TLcfgSaveData::AttachUnsaved(std::function<void()> reset) { unsaved_.push_back(std::move(reset)); }

bool TLcfgSaveData::IsAttached(int32_t id) const {
    return id > FirstChunk && id <= LastChunk && ChunkAt(id).Object != nullptr;
}

const std::vector<uint8_t>& TLcfgSaveData::KeptBytes(int32_t id) const {
    static const std::vector<uint8_t> none;
    return id > FirstChunk && id <= LastChunk ? ChunkAt(id).Kept.Bytes : none;
}

// Gives reading and writing one target for any id from 100 to 114, so neither has to know whether
// an object is attached. The id is not checked here; callers loop over the valid range.
TCatalogObject& TLcfgSaveData::ObjectOf(int32_t id) {
    if (id == FirstChunk) return Header;
    TChunk& chunk = ChunkAt(id);
    return chunk.Object ? *chunk.Object : chunk.Kept;
}

void TLcfgSaveData::ResetAll() {
    Header.SetDefaults();
    for (int32_t id = FirstChunk + 1; id <= LastChunk; ++id) {
        TChunk& chunk = ChunkAt(id);
        if (chunk.Object && chunk.Reset) chunk.Reset();
        // A chunk waiting for its object: a new game has nothing to keep.
        chunk.Kept.Bytes.clear();
    }
    for (const auto& reset : unsaved_) reset();
}

// Rebuilds Header from scratch before writing, so whatever it held is lost; LoadFile keeps a copy
// for that reason. Every chunk is written, attached or not.
void TLcfgSaveData::WriteGame(TWriteStream& out) {
    Header.SetDefaults();
    Header.FSavedAt = CurrentSaveTime();
    if (HeaderSource.Fill) HeaderSource.Fill(Header);
    WriteVarString(out, Signature);
    TWriteStream scratch;
    for (int32_t id = FirstChunk; id <= LastChunk; ++id) {
        scratch.Clear();
        // The length precedes the body in the file, so each object is first serialised to the
        // scratch stream to learn its size.
        ObjectOf(id).SaveToStream(scratch);
        WriteVarInt(out, id);
        WriteVarInt(out, static_cast<int32_t>(scratch.Size()));
        out.WriteBytes(scratch.Bytes().data(), scratch.Size());
    }
}

void TLcfgSaveData::ReadGame(TReadStream& in) {
    TSaveChunks chunks = SplitSaveChunks(in, FHeaderOnly);
    for (int32_t id = FirstChunk; id <= LastChunk; ++id) {
        const auto index = static_cast<size_t>(id - FirstChunk);
        // An object whose chunk is absent keeps its present state, which is why LoadFile resets
        // everything before reading.
        if (chunks.Present[index]) {
            // Each object reads inside its own chunk; one that reads less
            // leaves the rest unread.
            TReadStream view = chunks.Views[index];
            ObjectOf(id).LoadFromStream(view);
        }
        if (FHeaderOnly && id == FirstChunk) return;
        // With or without a picture chunk, the weather finds its palette.
        if (id == 103 && AfterPictures) AfterPictures();
    }
    if (AfterRead) AfterRead();
}

TSaveResult TLcfgSaveData::LoadFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {false, "Fichier introuvable : " + path};
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
        // The framing first: a refused file changes nothing at all.
        TReadStream check(bytes);
        // This pass throws its result away. It passes false whatever FHeaderOnly says, so that the
        // length of every chunk is checked and not just the header's.
        SplitSaveChunks(check, false);
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    // The running game, kept aside in its save form.
    const bool headerOnly = FHeaderOnly;
    // Both the file and the snapshot have to be read in full, so the flag is cleared here and put
    // back on either way out.
    FHeaderOnly = false;
    TWriteStream kept;
    TLcfgSaveHeader header;
    // Taking the snapshot stamps Header with the current time and leader. The copy undoes that
    // now, and again after a failed load, when the snapshot's own header has been read back.
    header.Assign(Header);
    WriteGame(kept);
    Header.Assign(header);
    try {
        ResetAll();
        TReadStream in(bytes);
        ReadGame(in);
    } catch (const std::exception& e) {
        const std::string error = e.what();
        // Objects read before the failure already hold the new file's data. Resetting again clears
        // them, along with the unsaved objects, before the snapshot is read.
        ResetAll();
        TReadStream back(kept.Bytes());
        ReadGame(back);  // our own bytes: they read back
        Header.Assign(header);
        FHeaderOnly = headerOnly;
        return {false, error};
    }
    FHeaderOnly = headerOnly;
    return {true, {}};
}

TSaveResult TLcfgSaveData::SaveFile(const std::string& path) {
    TWriteStream body;
    WriteGame(body);
    const std::string temporary = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(body.Bytes().data()), static_cast<std::streamsize>(body.Size()));
        // Flushing before the test brings out write errors, such as a full disk, that buffered
        // data would otherwise hide until the file closes.
        file.flush();
        if (!file) {
            file.close();
            std::filesystem::remove(temporary, ec);
            return {false, "Impossible d'écrire le fichier " + path};
        }
    }
    // Only a completely written file gets this far. The old save stays in place until the rename
    // replaces it, and a failed rename removes just the temporary file.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return {false, "Impossible d'écrire le fichier " + path};
    }
    return {true, {}};
}

std::string TLcfgSaveData::SaveFileName(int32_t slot) const {
    const std::string name = SaveFileNameOf(slot);
    const std::string found = FindFileIgnoringCase(SaveFolder(), name);
    return found.empty() ? SaveFolder() + name : found;
}

TSaveResult TLcfgSaveData::LoadSlot(int32_t slot) {
    // A flag left set would not survive the load as a header-only read, but LoadFile restores the
    // value it finds, so clearing it here also leaves it cleared afterwards.
    FHeaderOnly = false;
    return LoadFile(SaveFileName(slot));
}

bool TLcfgSaveData::ReadHeader(const std::string& path, TLcfgSaveHeader& header) {
    header.SetDefaults();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        const std::vector<uint8_t> bytes = ReadWholeFile(path);
        TReadStream in(bytes);
        const TSaveChunks chunks = SplitSaveChunks(in, true);
        // The split stops at chunk 100, so damage further on does not hide the header. A file
        // without that chunk is reported as having none.
        if (!chunks.Present[0]) return false;
        TReadStream view = chunks.Views[0];
        header.LoadFromStream(view);
        return true;
    } catch (const std::exception&) {
        // The failure may come halfway through the fields, so the ones already read are cleared
        // and the caller never sees a partial header.
        header.SetDefaults();
        return false;
    }
}

// Fills the shared Header member, replacing the one there, and touches no other chunk.
bool TLcfgSaveData::LoadHeader(int32_t slot) { return ReadHeader(SaveFileName(slot), Header); }

void TLcfgSaveData::NewGame() {
    ResetAll();
    const TLcfMapStartPosition& start = LcfMapTree->StartPosition;
    if (start.StartMapID(0) == 0)
        throw std::runtime_error("Vous devez définir une position de départ pour votre équipe.");
    // Without a field scene the new game amounts to the reset alone, and no transfer is made.
    if (!LcfFieldScene) return;
    LcfFieldScene->RequestTransfer(start.StartMapID(0), start.StartX(0), start.StartY(0), 0);
    LcfFieldScene->PerformTransfer();
}

}  // namespace zolmar
