#pragma once
// The window skin and the battle gauges.
#include "Canvas.h"

namespace demo {

Canvas MakeSystem();   // 160 x 80: windows, cursor, arrows, timer digits, text colours
Canvas MakeSystem2();  // 80 x 96: indicators, gauges and battle digits

}  // namespace demo
