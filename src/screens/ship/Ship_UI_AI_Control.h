#pragma once
// The fleet orders screen at sea: a scrolling list with one line per spawned ship of the
// player's fleet, and two rows of controls that give every ship the same order or
// ammunition at once (each line applying its own rules). It fills itself as soon as the
// first ship is spawned.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
class Transform;
template <class T> class TypeBuilder;

class Ship_UI_AI_Control : public Component {
public:
    void SetAIType(int i);
    void SetAmmo(int i);
    void OnBack() {}

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Ship_UI_AI_Control>& type);

    float height = 0.4f;
    Ref<GameObject> linePrefab;
    std::vector<Ref<GameObject>> line;
    Ref<Transform> linesParent;

private:
    Routine Build();
};
