#pragma once
// The pictures of the lighthouse's cut scene and the sheet of its lamp.
#include <string>

#include "Canvas.h"

namespace demo {

// Slots of the "Lamp" character sheet: the great lamp, dark and burning.
enum LampLook : int { ColdLamp, BurningLamp };

// Picture names in the "Picture" folder, as the cut scene shows them.
inline constexpr const char* CrystalPicture = "Crystal";
inline constexpr const char* GlowPicture = "LampGlow";
inline constexpr const char* BeamPicture = "LampBeam";
inline constexpr const char* EndPicture = "TheEnd";

Canvas MakeLampSheet();  // 288 x 256, like every character sheet
Canvas MakeCrystal();    // the sun crystal, 24 x 32
Canvas MakeGlow();       // the lamp's light, rings of warm colour, 96 x 96
Canvas MakeBeam();       // the two beams of the lamp, to turn around its centre, 240 x 240
Canvas MakeEndCard();    // "THE END" on a framed card, 224 x 96

// Writes the lamp's sheet into "CharSet" and the pictures into "Picture".
void MakeLighthousePictures(const std::string& gameFolder);

}  // namespace demo
