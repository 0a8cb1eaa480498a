/*
 * Game variables as a catalog whose records add nothing to TLcfNamedItem.
 */
#pragma once
#include "data/LD_Switch.h"

namespace zolmar {

class TLcfVariableItem : public TLcfNamedItem {};
using TLcfVariable = TCatalogOf<TLcfVariableItem>;

}  // namespace zolmar
