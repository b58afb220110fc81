#pragma once
// Chooses which lighthouse variant of an area scene is shown: one per area number, the
// same on every visit. A component of the area scene object that holds the variants.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class Lighthouse_OpenWorld : public Component {
public:
    // Hides every variant and shows the one at index area mod count. The area is the
    // streaming's current location's, else the player's; a negative area (open sea)
    // counts by its absolute value, so it too shows a variant of its own.
    void OnEnable() override;
    // The index shown for an area among `count` variants.
    static int VariantFor(int area, int count);

    static void Describe(TypeBuilder<Lighthouse_OpenWorld>& type);

    std::vector<Ref<GameObject>> lighthouse;
};
