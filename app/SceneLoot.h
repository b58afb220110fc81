#pragma once
// Driver tooling for runs that test the sea loot through the executable: once the player's
// active ship has slowed below 30 knots, at least `delay` seconds of game time after the
// scene started, lays a wreck, a floating crate and a survivor beside it (within their
// loot ranges) and logs, as each is taken, the gold of the purse and the goods of the
// ship's hold. Not part of the game's content.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FloatingCrate;
class Wreck;
template <class T> class TypeBuilder;

class SceneLoot : public Component {
public:
    float delay = 30;

    void Update() override;
    static void Describe(TypeBuilder<SceneLoot>& type);

private:
    void Report(const char* what) const;

    float start_ = -1;
    bool laid_ = false, wreckDone_ = false, crateDone_ = false, survivorDone_ = false;
    Ref<Wreck> wreck_;
    Ref<FloatingCrate> crate_, survivor_;
};
