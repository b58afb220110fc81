#pragma once
// Test helper for the world map: a marker object tagged "Location" at a map position,
// its fields set before it is switched on, as the sea scene's content makes one (so its
// creation sees the scene's party, size and kind).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "world/Location.h"

// type 1 is a town, 0 a mission place; with `icon` the marker gets a renderer to show;
// without `activate` it stays off, for a test to set more fields first.
inline Location* PlaceMarker(int area, float x, float y, int type, int party, int size = 0, bool icon = false,
                             bool activate = true) {
    GameObject* go = GameObject::Create("loc" + std::to_string(area));
    go->SetActive(false);
    go->SetTag("Location");
    go->transform()->SetLocalPosition(Vector3(x, y, 0));
    if (icon) go->AddComponent<MeshRenderer>();
    auto* l = go->AddComponent<Location>();
    l->area = area;
    l->type = type;
    l->party = party;
    l->size = size;
    go->SetActive(activate);
    return l;
}
