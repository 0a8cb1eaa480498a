#pragma once
// Hands the party on the map what it asks of its members: their condition
// effects of a step, terrain damage and the sprite of the first member. The
// party lives in a lower layer and cannot see the actors, so these are
// installed from here once both exist.
namespace zolmar {

void LinkActorsToParty();

}  // namespace zolmar
