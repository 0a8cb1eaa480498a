#pragma once
// The event commands that start a battle or act inside one: the battle
// command with its victory, escape and defeat branches, the end of the
// battle and the flight of the party or of monsters.
namespace zolmar {

class TCommandTable;

void RegisterBattleCommands(TCommandTable& table);

}  // namespace zolmar
