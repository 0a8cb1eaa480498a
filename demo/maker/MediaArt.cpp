#include "MediaArt.h"

namespace demo {

void MakeMedia(const std::string&) {}

}  // namespace demo
