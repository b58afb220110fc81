#pragma once
// The ropes of a ship's rig as two meshes of crossed ribbons: the static ropes, built once,
// and the moving ones, rebuilt after each frame's updates because they hang from yards and
// sails that move. Shown by graphics quality (static above 0.25, moving above 0.5) and only
// within the level-of-detail distance. A component on the rig root, beside the RigBuilder.
#include <optional>
#include <vector>

#include "looks/Rope.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Renderer;
class Transform;
template <class T> class TypeBuilder;

class RopesBuilder : public Component {
public:
    static constexpr float staticFromQuality = 0.25f;
    static constexpr float dynamicFromQuality = 0.5f;

    void LateUpdate() override;
    static void Describe(TypeBuilder<RopesBuilder>& type);

    // A fresh build: the two rope objects (made from the template when missing, named "x",
    // under this object), both rope sets emptied.
    void RegisterStart();
    void AddRope(Transform* from, Transform* to, float width, bool dynamic);
    void RegisterEnd();
    // Builds one rope set's mesh into the object (nothing for an unset set).
    void Compute(const std::optional<std::vector<Rope>>& ropes, GameObject* go);

    Ref<GameObject> ropeTemplate;
    Ref<GameObject> readyRopesDynamic, readyRopesStatic;
    bool isReady = false;
    std::optional<std::vector<Rope>> ropesStatic, ropesDynamic;
    Ref<Renderer> rDynamic, rStatic;

private:
    GameObject* MakeRopeObject();
};
