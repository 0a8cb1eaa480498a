#pragma once
// Walking records through their own field descriptions: filling every field
// with a value away from its default, and comparing a dumped JSON document
// with the record it came from.
#include <string>

#include "data/Catalog.h"
#include "data/json/Json.h"

namespace zolmar::test {

// Every field of `object` (and of everything nested in it) away from its
// default: integers (some negative), bytes, reals, strings with a letter
// outside ASCII, byte tables, scripts and move routes; lists get items 1 and 3.
// `seed` varies the values between records.
void FillAwayFromDefaults(TCatalogObject& object, int seed);

// Every chunk that `object` (and everything nested in it) describes is
// written: what shows that a filled record truly reaches every field.
void ExpectEveryFieldWritten(TCatalogObject& object, const std::string& path);

// Each member of `json` has the value of the record's field of that name; a
// failure names the member's path.
void ExpectSameFields(const json::TJson& json, TCatalogObject& object, const std::string& path);

}  // namespace zolmar::test
