#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zolmar {

// The program's own pictures, built into the executable from the text art in
// src/resources: "EXFONT" (the special-glyph font) and "LOGO1" (the start-up
// logo), both as XYZ images. An unknown name gives no bytes.
const std::vector<uint8_t>& EmbeddedResource(const std::string& name);

}  // namespace zolmar
