#pragma once
#include <fstream>
#include <string>

#include "graphics/Bitmap.h"

namespace zolmar {

// Loads a picture file, whatever its extension, by its first four bytes: PNG,
// XYZ, or else a Windows BMP. Throws the reader's error, EInvalidGraphic
// ("Invalid image") when the picture is empty or of no known kind, and
// std::runtime_error when the file cannot be opened.
void LoadImageFile(Bitmap& bitmap, const std::string& fileName);

// File streams for the readers and writers; they throw std::runtime_error
// naming the file when it cannot be opened or written.
std::ifstream OpenImageFile(const std::string& fileName);
std::ofstream CreateImageFile(const std::string& fileName);
void FinishImageFile(std::ofstream& out, const std::string& fileName);

}  // namespace zolmar
