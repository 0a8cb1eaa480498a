#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zolmar {

// Where a scene opened by a script writes its outcome: one byte of the
// script frame's branch results, at the command's indentation level. The
// frame's bytes are held weakly, so a frame that ended (a reset, a map
// change) turns every write into nothing instead of a write into freed
// memory; a default handle is "no result wanted".
class TScriptResult {
public:
    TScriptResult() = default;
    TScriptResult(std::weak_ptr<std::vector<uint8_t>> bytes, size_t level) : bytes_(std::move(bytes)), level_(level) {}

    // Writes the byte, growing the results to reach the level when they
    // have shrunk since; false when the frame is gone or there is none.
    bool Write(uint8_t value) const {
        const std::shared_ptr<std::vector<uint8_t>> bytes = bytes_.lock();
        if (!bytes || level_ >= MaxLevel) return false;
        if (bytes->size() <= level_) bytes->resize(level_ + 1, 0);
        (*bytes)[level_] = value;
        return true;
    }
    bool IsSet() const { return !bytes_.expired(); }

    // Indentation levels are one byte in the stored scripts.
    static constexpr size_t MaxLevel = 256;

private:
    std::weak_ptr<std::vector<uint8_t>> bytes_;
    size_t level_ = 0;
};

}  // namespace zolmar
