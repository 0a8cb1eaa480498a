/*
 * Registers the handler that opens the save scene from an event, first closing the message window
 * when the field has supplied that hook.
 */
#include "scenes/SaveCommand.h"

#include "scenes/LS_SaveFile.h"
#include "script/CommandTable.h"
#include "state/LS_Field.h"

namespace zolmar {

namespace {

constexpr int32_t kSaveScene = 11910;

}  // namespace

void RegisterSaveCommand(TCommandTable& table) {
    table.Register(kSaveScene, [](TCommand&) {
        if (FieldLinks.CloseMessageWindow) FieldLinks.CloseMessageWindow();
        OpenSaveSceneFromEvent();
    });
}

}  // namespace zolmar
