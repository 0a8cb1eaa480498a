#pragma once
// The cave's part of the database, made with the rest of it.

namespace demo {

void MakeCaveChipSetRecord();

}  // namespace demo
