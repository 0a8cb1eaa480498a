// Items, weapons, armour, skills and classes: what the party carries and learns.
#include "Database.h"

namespace demo {

void MakeArmoury() {}

}  // namespace demo
