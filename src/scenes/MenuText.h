#pragma once
// Numbers as the menu's windows write them, and the actors they show.
#include <cstdint>
#include <cstdio>
#include <string>

namespace zolmar {

class TLcfgPlayerItem;
class TLcfWindow;

namespace menu {

// One or two numbers through a fixed printf format of the menu's own.
template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[48];
    std::snprintf(text, sizeof text, format, static_cast<int>(args)...);
    return text;
}

// The party member at position i, or null when the party or the actors lack it.
TLcfgPlayerItem* Member(int32_t i);
int32_t MemberCount();

// Experience and experience for the next level "%7d/%7d", or dashes at the
// highest level.
std::string ExperienceText(const TLcfgPlayerItem& actor);

// The five equipment slots' labels and the items in them, as the equipment
// screen and the status screen both list them.
void WriteEquipmentSlots(TLcfWindow& window, const TLcfgPlayerItem& actor);

}  // namespace menu
}  // namespace zolmar
