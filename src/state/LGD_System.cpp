#include "state/LGD_System.h"

namespace zolmar {

TLcfgSystem* LcfgSystem = nullptr;

}  // namespace zolmar
