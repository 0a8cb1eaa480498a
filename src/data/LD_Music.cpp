/*
 * Gives music and sound settings their defaults, their field ids and a comparison by value. Both
 * types use the same ids for the fields they share, so id 2, the fade-in of music, has no case for
 * sounds.
 */
#include "data/LD_Music.h"

namespace zolmar {

// The member initialisers supply the defaults; the numbers passed in GetField repeat them and must
// change with them.
void TLcfMusic::SetDefaults() { *this = TLcfMusic(); }

void TLcfMusic::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, false); break;
    case 2: d.Integer("FadeIn", FadeIn, 0); break;
    case 3: d.Integer("Volume", Volume, 100); break;
    case 4: d.Integer("Tempo", Tempo, 100); break;
    case 5: d.Integer("Balance", Balance, 50); break;
    }
}

// Names compare exactly, so a difference in case alone makes them unequal.
bool TLcfMusic::operator==(const TLcfMusic& other) const {
    return Name == other.Name && FadeIn == other.FadeIn && Volume == other.Volume &&
           Tempo == other.Tempo && Balance == other.Balance;
}

void TLcfSound::SetDefaults() { *this = TLcfSound(); }

void TLcfSound::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 1: d.String("Name", Name, false); break;
    case 3: d.Integer("Volume", Volume, 100); break;
    case 4: d.Integer("Tempo", Tempo, 100); break;
    case 5: d.Integer("Balance", Balance, 50); break;
    }
}

bool TLcfSound::operator==(const TLcfSound& other) const {
    return Name == other.Name && Volume == other.Volume && Tempo == other.Tempo && Balance == other.Balance;
}

}  // namespace zolmar
