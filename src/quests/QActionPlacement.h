#pragma once
// Where the quest's creating actions put what they make: free water near a named marker
// of the area (as moved by the quest line) or near the player's active ship, and the
// object templates named by the quest project, checked before they are loaded. Class-wide
// operations without state.
#include <optional>
#include <string>

#include "platform/math/Vector3.h"

class GameObject;

class QActionPlacement {
public:
    // Free water near the marker "CreateMarker" names (20 units of clearance) or, without
    // such a marker ("none" included), near the active ship (50). None, logged under `who`,
    // when no water is free there or there is neither marker nor ship: the object would
    // otherwise stand at the scene origin, on top of the player.
    static std::optional<Vector3> FindFreePoint(const std::string& createMarker, const std::string& who);
    // A template path from the quest project in a usable form: relative, '/'-separated,
    // no empty, "." or ".." part, no backslash or control character. Logged when not.
    static bool IsUsableTemplatePath(const std::string& path, const std::string& who);
    // A copy of the template at the point, turned about the vertical by a random angle and
    // active; none (logged) for a refused path or a missing template.
    static GameObject* CreateTemplateAt(const std::string& path, const Vector3& at, const std::string& who);
};
