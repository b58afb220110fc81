#pragma once
// What the two lists of the player's ships (the fleet list and the fleet orders) share:
// the scroll area's size for n lines, a line made from the template one spacing below the
// last, the order markers of a record, and the background tint that marks the active ship.
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class Renderer;
class Transform;

namespace ShipLineList {

// Sends "SetSize" (0, size), "SetOffset" (0, size / 2) and "ResetScroll" to the scroll area.
void SetScroll(GameObject* scroller, float size);
// Line i: a copy of the template moved down by i × height × the UI scale along the up
// axis, named after the template and i, shown, scaled by the UI scale and hung under parent.
GameObject* MakeLine(GameObject& prefab, int i, float height, Transform* parent);
// Destroys every line of the list and empties it.
void DestroyLines(std::vector<Ref<GameObject>>& lines);
// The order markers (0 stay, 1 escape, 2 attack, 3 follow) show the record's order when it
// has its minimum sailing crew; the no-crew marker (at noCrew, when present) when it has not.
void ShowOrderMarkers(const std::vector<Ref<GameObject>>& markers, const Manifest& m, size_t noCrew);
// Every 0.2 s: the background white for the active ship, light brown for the others.
void TintBackground(Renderer* bkg, bool activeShip, int& time);

}  // namespace ShipLineList
