#pragma once
#include <stdexcept>
#include <string>

namespace zolmar {

// Raised when a picture cannot become a sheet: a file of no known kind, a
// header the readers refuse, an empty picture, or a depth other than 8 bits.
class EInvalidGraphic : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readers' own refusals.
inline constexpr const char* kInvalidXyzImage = "Invalid XYZ Image";
inline constexpr const char* kInvalidPngImage = "Image PNG invalide";
inline constexpr const char* kUnsupportedPngImage = "Image PNG non supportée (PNG 256 couleurs requis)";
// An empty picture, a BMP that cannot be read, or a picture that is not 8 bits a pixel.
inline constexpr const char* kInvalidImage = "Invalid image";

// zlib could not start, or refused its data.
inline constexpr const char* kZlibError = "Zlib Error";

// A picture file that ends before its data does.
class EReadError : public std::runtime_error {
public:
    EReadError() : std::runtime_error("Stream read error") {}
};

}  // namespace zolmar
