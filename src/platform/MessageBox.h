#pragma once
#include <string>

namespace zolmar::platform {

// Shows a message with one OK button and always also writes "caption: text"
// on stderr. Both strings are UTF-8. Without a desktop (or in a headless run)
// only the stderr line is written.
void showMessageBox(const std::string& caption, const std::string& text);

// Whether message boxes may open a window; headless runs turn it off.
void setMessageBoxesGraphical(bool graphical);

}  // namespace zolmar::platform
