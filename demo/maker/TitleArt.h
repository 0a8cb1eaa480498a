#pragma once
// The title picture and the game-over picture.
#include "Canvas.h"

namespace demo {

Canvas MakeTitle();     // 320 x 240
Canvas MakeGameOver();  // 320 x 240

}  // namespace demo
