#pragma once
// The keys and sounds of the battle scene's input, shared by its flow and its
// choosers: every one of them is a no-op before the input reader and the
// system state exist.
#include "input/MultiInput.h"
#include "state/LGD_System.h"

namespace zolmar::battle_input {

inline bool Triggered(TInputButton button) { return MultiInput && MultiInput->Triggered(button); }
inline bool Pressed(TInputButton button) { return MultiInput && MultiInput->Pressed(button); }
inline bool Repeated(TInputButton button) { return MultiInput && MultiInput->Repeated(button); }

inline void PlaySound(int32_t kind) {
    if (LcfgSystem) LcfgSystem->PlaySystemSound(kind);
}

}  // namespace zolmar::battle_input
