#pragma once
// Whole data files: read into memory at once, with the signature that opens
// each of them.
#include <cstdint>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zolmar {

// The signatures of the four file types.
inline constexpr const char* DataBaseSignature = "LcfDataBase";
inline constexpr const char* MapTreeSignature = "LcfMapTree";
inline constexpr const char* MapUnitSignature = "LcfMapUnit";
inline constexpr const char* SaveDataSignature = "LcfSaveData";

// What a file with the wrong signature raises.
inline constexpr const char* WrongSignatureMessage =
    "Un script d'évènement fait référence à un \"Rivazovuda\" qui n'existe pas.";

// The whole file. A missing path, a folder, anything but a plain file, and
// a file that cannot be read each raise std::runtime_error with a message
// of its own naming the path.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// The path of one of the game's own files in the game folder, found whatever
// the letter case of its name; GameFolder + name when there is none, so that
// the error names the file the player looked for.
std::string GameFilePath(const std::string& name);

// Reads the length-prefixed signature; anything but `expected` raises
// EReadError with the wrong-signature message.
void ReadSignature(TReadStream& in, const char* expected);

}  // namespace zolmar
