#pragma once
// Small helpers for the record tests: writing and reading a record, building
// chunks by hand and taking a written record apart again.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "data/Catalog.h"

namespace zolmar::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Save(TCatalogObject& object) {
    TWriteStream out;
    object.SaveToStream(out);
    return out.TakeBytes();
}

inline void Load(TCatalogObject& object, const Bytes& bytes) {
    TReadStream in(bytes);
    object.LoadFromStream(in);
}

inline Bytes VarInt(int32_t value) {
    TWriteStream out;
    WriteVarInt(out, value);
    return out.TakeBytes();
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One chunk: id, payload length, payload.
inline Bytes Chunk(int32_t id, const Bytes& payload) {
    return Concat({VarInt(id), VarInt(static_cast<int32_t>(payload.size())), payload});
}
inline Bytes IntChunk(int32_t id, int32_t value) { return Chunk(id, VarInt(value)); }
inline Bytes StringChunk(int32_t id, const std::string& text) { return Chunk(id, Bytes(text.begin(), text.end())); }

// A record made of the given chunks and its closing 0.
inline Bytes Record(std::initializer_list<Bytes> chunks) {
    Bytes all = Concat(chunks);
    all.push_back(0);
    return all;
}

// A whole data file: its length-prefixed signature, then `rest`.
inline Bytes Signed(const char* signature, const Bytes& rest) {
    TWriteStream out;
    WriteVarString(out, signature);
    out.WriteBytes(rest.data(), rest.size());
    return out.TakeBytes();
}

// The payload of each top-level chunk of a written record, by id.
inline std::map<int32_t, Bytes> ChunksOf(const Bytes& record) {
    std::map<int32_t, Bytes> chunks;
    TReadStream in(record);
    for (;;) {
        const int32_t id = ReadVarInt(in);
        if (id == 0) break;
        const size_t length = ReadVarLength(in);
        chunks[id] = Bytes(in.Current(), in.Current() + length);
        in.Skip(length);
    }
    return chunks;
}

}  // namespace zolmar::test
