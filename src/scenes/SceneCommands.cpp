/*
 * Turns event lines into shop and name input orders and opens those scenes. The message window is
 * closed before either scene opens. A shop order carries a reference to the result of its frame
 * and indentation, which the two outcome markers later test through EnterBranch.
 */
#include "scenes/SceneCommands.h"

#include "data/LD_EventScript.h"
#include "script/CommandTable.h"
#include "script/LGD_Scripter.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

constexpr int32_t kShop = 10720, kTraded = 20720, kNotTraded = 20721, kNameInput = 10740;
constexpr int32_t kFirstShopItem = 4;

void CloseMessageWindow() {
    if (FieldLinks.CloseMessageWindow) FieldLinks.CloseMessageWindow();
}

}  // namespace

TShopOrder ShopOrderOf(const TCommand& c) {
    TShopOrder order;
    order.Kind = c.Line.Param(0);
    order.MessageSet = c.Line.Param(1);
    // A line of six parameters lists the items in p4 and p5; one of four or fewer gives an empty
    // list.
    for (int32_t i = kFirstShopItem; i < c.Line.ParamCount(); ++i) order.Items.push_back(c.Line.Param(i));
    order.Result = TResultRef(c.Scripter, c.Frame, c.Line.Indent);
    return order;
}

TNameOrder NameOrderOf(const TCommand& c) {
    return {c.Line.Param(0), c.Line.Param(1), c.Line.Param(2) != 0};
}

void RegisterSceneCommands(TCommandTable& table) {
    table.Register(kShop, [](TCommand& c) {
        CloseMessageWindow();
        OpenShop(ShopOrderOf(c));
    });
    table.Register(kTraded, [](TCommand& c) { EnterBranch(c, 0); });
    table.Register(kNotTraded, [](TCommand& c) { EnterBranch(c, 1); });
    table.Register(kNameInput, [](TCommand& c) {
        CloseMessageWindow();
        OpenNameInput(NameOrderOf(c));
    });
}

}  // namespace zolmar
