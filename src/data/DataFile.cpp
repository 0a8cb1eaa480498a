#include "data/DataFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "startup/Globals.h"
#include "startup/Resource.h"

namespace zolmar {

std::string GameFilePath(const std::string& name) {
    std::string found = FindFileIgnoringCase(GameFolder, name);
    return found.empty() ? GameFolder + name : found;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    // What the path names is looked at first: a stream opened on a folder
    // reports an absurd size, and a device or pipe has none at all.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) throw std::runtime_error("Fichier introuvable : " + path);
    if (fs::is_directory(status)) throw std::runtime_error("C'est un dossier, pas un fichier : " + path);
    if (!fs::is_regular_file(status)) throw std::runtime_error("Ce n'est pas un fichier ordinaire : " + path);
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) throw std::runtime_error("Impossible de lire le fichier " + path);
    const std::streamoff size = file.tellg();
    if (size < 0) throw std::runtime_error("Impossible de lire le fichier " + path);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) throw std::runtime_error("Impossible de lire le fichier " + path);
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("Impossible d'écrire le fichier " + path);
}

void ReadSignature(TReadStream& in, const char* expected) {
    int32_t length;
    const size_t wanted = std::strlen(expected);
    // Only the signature's own length is worth reading; a file that starts
    // otherwise is simply not of this type.
    if (!TryReadVarInt(in, length) || length < 0 || static_cast<size_t>(length) != wanted || in.Remaining() < wanted ||
        std::memcmp(in.Current(), expected, wanted) != 0)
        throw EReadError(WrongSignatureMessage);
    in.Skip(wanted);
}

}  // namespace zolmar
