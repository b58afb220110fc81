#pragma once
// The simpler palm variant: palms scattered over the land of the parent object (ground
// tagged "Island") drawn as one merged mesh of camera-facing quads that the CPU turns
// while the camera moves, all palms farthest first, with tangents after every build. It
// stays detached from its land. Made afresh on every "Generate".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;
class Tangent;

class PalmGenerator_noshadow : public Component {
public:
    void Start() override;
    void Update() override;

    // "Generate": scatters over the parent's land, sorts and builds the mesh.
    void Generate();
    // Orders the palms by camera distance, farthest first.
    void Sort();
    // Builds the mesh of every palm facing `lastCamPos`.
    void GenerateMesh();
    // Turns the quads of the built mesh toward `lastCamPos`, keeping the order.
    void UpdateMesh();
    // Swaps palms i and j with their scale, sprite and distance.
    void Swap(size_t i, size_t j);

    static void Describe(TypeBuilder<PalmGenerator_noshadow>& type);

    float scaleMin = 8, scaleMax = 17;
    float spread = 15;
    std::vector<Vector3> palmPos;
    std::vector<float> palmDist;
    std::vector<Vector2> palmSI;
    Vector3 lastCamPos;
    Ref<Tangent> tangent;
    bool ready = false;
    float time = 0;
    Vector3 lastSortPos;

private:
    Routine StartRoutine();
    // The four corners of palm k facing `lastCamPos`.
    void Corners(size_t k, std::vector<Vector3>& v) const;
    void FinishMesh();
};
