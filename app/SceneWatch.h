#pragma once
// Driver tooling for runs that test the mortar and the barrels through the executable: logs
// each mortar shell where it leaves (and its bearing) and where its flight ends, each barrel
// where it is thrown, where it floats and where it goes, the mortar's range marker where it
// stands, and every change of the hull of the named ships. Not part of the game's content.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class BarrelTrap;
class CannonBall_Mortar;
class Ship;
template <class T> class TypeBuilder;

class SceneWatch : public Component {
public:
    // The ships whose hull is logged, by object name.
    std::vector<std::string> ships;
    // The object of the mortar's range marker (none: not logged).
    std::string marker;

    void LateUpdate() override;
    static void Describe(TypeBuilder<SceneWatch>& type);

private:
    struct Shell {
        Ref<CannonBall_Mortar> ball;
        Vector3 last;
    };
    struct Barrel {
        Ref<BarrelTrap> barrel;
        Vector3 last;
        bool afloat = false;
    };
    void WatchShells();
    void WatchBarrels();
    void WatchHulls();
    void WatchMarker();

    std::vector<Shell> shells_;
    std::vector<Barrel> barrels_;
    std::vector<float> hulls_;
    Vector3 markerAt_;
    bool markerShown_ = false;
    int shellCount_ = 0, barrelCount_ = 0;
};
