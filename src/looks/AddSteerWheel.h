#pragma once
// An authoring tool for ship models: gives the parent of every helm wheel in the scene a
// crew manager when it has none, and logs what it found and added. Nothing calls it while
// the game runs.
#include "platform/core/Component.h"

class AddSteerWheel : public Component {
public:
    // The crew managers added by this run.
    int Work2();
    void Work() {}
};
