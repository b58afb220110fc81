#pragma once
// A flag on a ship's mast or a town's fort: shows the flag material of its party (the
// ship's flag, or the party holding the town the player is at), turns slowly with the
// wind, and on a ship shows in four steps of its tatter mask how torn the sails are.
// Flags work every tenth frame, spread over the ten frames. When `updateFlags` is set
// every flag refreshes its material and the first refresh to end clears it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Renderer;
class Ship;
template <class T> class TypeBuilder;

class Flag : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<Flag>& type);
    static void ResetForTests() {
        updateFlags = false;
        initCounter = 0;
    }

    // Puts the party's flag material on the flag.
    Routine UpdateFlags();

    // The tatter step (0 whole .. 3 in rags) of a sail condition.
    static int TatterStep(float sailCondition);
    // How the flag turns toward the wind, -1..1, from the dot products of its forward (f)
    // and right (g) axes with the wind.
    static float TurnFactor(float f, float g);

    bool town = false;
    Ref<Ship> ship;
    int counter = 0;
    int lastState = -1;
    Ref<Renderer> r;

    static inline bool updateFlags = false;
    static inline int initCounter = 0;

private:
    Routine FindShip();
    void ShowTatter(int step);
};
