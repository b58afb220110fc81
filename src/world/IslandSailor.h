#pragma once
// The little sailor of the treasure island: stands on a grid cell, shows with arrows how
// far the next walk along the camera's axis goes, walks until the cell in front of an
// obstacle, digs where he stands and is put back on the landing cell on restart. A
// component of the sailor's object in the treasure-island scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class GameObject;
template <class T> class TypeBuilder;

class IslandSailor : public Component {
public:
    static constexpr int arrowCount = 16;
    // Cells per second of a walk.
    static constexpr float walkSpeed = 1.3f;

    void Start() override;
    void Update() override;

    // Walks along `dir` (the argument is not used); nothing while a walk runs.
    void Move(const Vector3& unused);
    void Dig();
    void Restart();
    // The camera's axis; ignored while walking or when unchanged.
    void UpdateDir(const Vector3& direction);
    void UpdateArrows();
    void HideArrows();

    static void Describe(TypeBuilder<IslandSailor>& type);

    Ref<GameObject> arrowTemplate;
    bool move = false;
    Vector3 posM;
    Ref<GameObject> character;
    Vector3 dir{0, 0, 1};
    std::vector<Ref<GameObject>> arrows;

private:
    Routine StartRoutine();
    Routine Walk(int k);
    void SetGroundHeight();
    void Face(const Vector3& d);
    void MoveMessage(const Vector3& v) { Move(v); }
};
