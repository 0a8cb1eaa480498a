#pragma once
#include <string>

namespace zolmar {

// The folder to play: the one asked for, else the executable's folder or the
// current folder when it holds a database, else the demo game. Always
// absolute, with a trailing '/'. Throws CommandLineError when the folder asked
// for does not exist.
std::string ChooseGameFolder(const std::string& requested);

// The last path component of a folder with a trailing delimiter.
std::string FolderName(const std::string& folder);

}  // namespace zolmar
