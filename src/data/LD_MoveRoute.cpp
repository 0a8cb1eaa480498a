/*
 * Keeps a move route in two forms, the packed bytes stored as a field and the decoded list that
 * callers read, and converts between them. Loading reads the fields and then decodes the bytes;
 * saving encodes the list before the fields are written, so the list wins over a direct change to
 * CommandBytes. SetCommands and AddCommand bring the other form up to date at once.
 */
#include "data/LD_MoveRoute.h"

namespace zolmar {

const TLcfMoveRouteItem* TLcfMoveRoute::Commands(int32_t index) const {
    // The pointer goes into commands_, so it holds only until the list is next changed.
    return index >= 0 && index < CommandCount() ? &commands_[static_cast<size_t>(index)] : nullptr;
}

void TLcfMoveRoute::AddCommand(TLcfMoveRouteItem command) {
    commands_.push_back(std::move(command));
    EncodeCommands();
}

void TLcfMoveRoute::SetCommands(const uint8_t* bytes, size_t length) {
    CommandBytes.assign(bytes, bytes + length);
    CommandBytesLength = static_cast<int32_t>(length);
    DecodeCommands();
}

bool TLcfMoveRoute::SameCommands(const TLcfMoveRoute& other) const {
    if (commands_.size() != other.commands_.size()) return false;
    // A SwitchOn for switch 3 matches a SwitchOn for switch 8.
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].Code != other.commands_[i].Code) return false;
    return true;
}

namespace {

// The values 32, 5, 7 are two commands: SwitchOn with Value 5, then a bare code 7, as a code
// without a case takes no parameters. The order of the reads must match Encode, or what follows is
// read out of step.
void ReadCommand(TReadStream& in, TLcfMoveRouteItem& command) {
    command.Code = ReadVarInt(in);
    switch (command.Code) {
    case TLcfMoveRouteItem::SwitchOn:
    case TLcfMoveRouteItem::SwitchOff:
        command.Value = ReadVarInt(in);
        break;
    case TLcfMoveRouteItem::ChangeSheet:
        command.Name = ReadVarString(in);
        command.Index = ReadVarInt(in);
        break;
    case TLcfMoveRouteItem::PlaySound:
        command.Name = ReadVarString(in);
        command.Volume = ReadVarInt(in);
        command.Tempo = ReadVarInt(in);
        command.Balance = ReadVarInt(in);
        break;
    }
}

}  // namespace

std::vector<TLcfMoveRouteItem> TLcfMoveRoute::Decode(TReadStream& in) {
    // Most commands are one byte and a command takes dozens: counted first,
    // they take one allocation of their exact size.
    size_t count = 0;
    // Scans a copy, so that in still stands at the first command for the second pass. A command
    // cut short fails here, before the list is charged or allocated.
    for (TReadStream scan = in; !scan.AtEnd(); ++count) {
        TLcfMoveRouteItem skipped;
        ReadCommand(scan, skipped);
    }
    // Charged ahead of the allocation, so that the budget can refuse the list before its memory is
    // taken.
    in.Charge(count * sizeof(TLcfMoveRouteItem));
    std::vector<TLcfMoveRouteItem> commands(count);
    for (TLcfMoveRouteItem& command : commands) ReadCommand(in, command);
    return commands;
}

void TLcfMoveRoute::Encode(const std::vector<TLcfMoveRouteItem>& commands, TWriteStream& out) {
    // Only the parameters its code uses are written: a Value set on a ChangeSheet command is gone
    // after the next decoding.
    for (const TLcfMoveRouteItem& command : commands) {
        WriteVarInt(out, command.Code);
        switch (command.Code) {
        case TLcfMoveRouteItem::SwitchOn:
        case TLcfMoveRouteItem::SwitchOff:
            WriteVarInt(out, command.Value);
            break;
        case TLcfMoveRouteItem::ChangeSheet:
            WriteVarString(out, command.Name);
            WriteVarInt(out, command.Index);
            break;
        case TLcfMoveRouteItem::PlaySound:
            WriteVarString(out, command.Name);
            WriteVarInt(out, command.Volume);
            WriteVarInt(out, command.Tempo);
            WriteVarInt(out, command.Balance);
            break;
        }
    }
}

void TLcfMoveRoute::DecodeCommands(TLoadBudget* budget) {
    TReadStream in(CommandBytes, budget);
    commands_ = Decode(in);
}

void TLcfMoveRoute::EncodeCommands() {
    TWriteStream out;
    Encode(commands_, out);
    CommandBytes = out.TakeBytes();
    CommandBytesLength = static_cast<int32_t>(CommandBytes.size());
}

void TLcfMoveRoute::SetDefaults() {
    CommandBytesLength = 0;
    CommandBytes.clear();
    Repeat = 1;
    SkipImpossible = 0;
    commands_.clear();
}

void TLcfMoveRoute::GetField(int32_t id, TCatalogVarData& d, bool) {
    switch (id) {
    case 11: d.Integer("CommandBytesLength", CommandBytesLength, 0); break;
    case 12: d.HeapBytes("CommandBytes", CommandBytes, TFieldContent::MoveRoute); break;
    case 21: d.Byte("Repeat", Repeat, 1); break;
    case 22: d.Byte("SkipImpossible", SkipImpossible, 0); break;
    }
}

void TLcfMoveRoute::LoadFromStream(TReadStream& in) {
    // Has to come first, as it fills the bytes that DecodeCommands reads.
    TCatalogBaseItem::LoadFromStream(in);
    DecodeCommands(in.Budget());
}

void TLcfMoveRoute::SaveToStream(TWriteStream& out) {
    EncodeCommands();
    TCatalogBaseItem::SaveToStream(out);
}

}  // namespace zolmar
