#pragma once
// Walking figures, the objects that events show, and faces.
#include "Canvas.h"

namespace demo {

// Slots of the "People" character sheet, and of the face sheet.
enum Person : int { Hero, Mira, Elder, Pip, Guard, Merchant, Fisher, Weaver, PersonCount };
// Slots of the "Objects" character sheet.
enum Object : int { Chest, Boat, Sparkle };

Canvas MakePeople();   // 288 x 256: eight people, four directions of three steps
Canvas MakeObjects();  // 288 x 256: a chest (closed facing down, open otherwise), the boat, a sparkle
Canvas MakeFaces();    // 192 x 192: the eight people's faces, 48 x 48 each

// Draws every clear pixel that touches a painted one in the outline colour,
// inside the rectangle; gives every figure the same crisp edge.
void Outline(Canvas& c, int x, int y, int w, int h);

}  // namespace demo
