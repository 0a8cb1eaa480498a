#pragma once
#include "scenes/LS_Name.h"
#include "scenes/LS_Shop.h"

namespace zolmar {

class TCommandTable;
struct TCommand;

// The event commands that open the shop and the name input, and the shop's
// outcome branches: 20720 when something was bought or sold, 20721 when not.
// The main form adds them to the interpreter's table.
void RegisterSceneCommands(TCommandTable& table);

// What the commands hand the scenes, read from the command's line: the shop
// takes p0 kind, p1 message set and the items from p4 on; the name input p0
// actor, p1 page, p2 start from the current name.
TShopOrder ShopOrderOf(const TCommand& command);
TNameOrder NameOrderOf(const TCommand& command);

}  // namespace zolmar
