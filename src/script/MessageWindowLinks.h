#pragma once

namespace zolmar {

// Hands the message window to the interpreters, the field and the party,
// and gives the window the actors' names and the party's gold. Called once
// the window, the pool and the game state exist.
void ConnectMessageWindow();

}  // namespace zolmar
