#pragma once
#include <stdexcept>
#include <string>

namespace zolmar::platform {

// A music or movie file that the media decoders cannot play. The text names
// the cause the way the player's messages always have, "DirectShow Error(...)".
class EDirectShowError : public std::runtime_error {
public:
    explicit EDirectShowError(const std::string& code) : std::runtime_error("DirectShow Error(" + code + ")") {}
};

// The causes named in the message.
inline constexpr const char* FileNotFound = "VFW_E_NOT_FOUND";
inline constexpr const char* UnsupportedStream = "VFW_E_UNSUPPORTED_STREAM";
inline constexpr const char* CannotRender = "VFW_E_CANNOT_RENDER";

}  // namespace zolmar::platform
