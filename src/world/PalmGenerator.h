#pragma once
// The palms of a land mesh (the shore's or an island's): palm positions scattered on a
// jittered grid over the land of the parent object, thinned by their rank of distance to
// the camera and drawn as one merged mesh of thin upright quads with a shadow quad each;
// the palm material turns them toward the camera. Made afresh on every "Generate" (the
// shore sends it after each rebuild) and re-sorted after larger camera moves. Sits on the
// palm object below the shore or island it covers.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class PalmGenerator : public Component {
public:
    void Start() override;
    void Update() override;

    // "Generate": scatters over the parent's land, sorts and builds the mesh.
    void Generate();
    // Orders the palms by camera distance and picks those drawn.
    void Sort();
    // Builds the merged mesh of the drawn palms, farthest first.
    void GenerateMesh();

    // The grid spacing for a graphics-quality slider value: 35 (q < 0) down to 20 (q >= 1).
    static float SpreadFor(float quality);
    // Whether the palm of distance rank j (0 = nearest) is drawn.
    static bool DrawnAtRank(int j);

    static void Describe(TypeBuilder<PalmGenerator>& type);

    float scaleMin = 13, scaleMax = 18;
    float spread = 35;
    std::vector<Vector3> palmPos;
    std::vector<bool> palmShow;
    std::vector<Vector2> palmSI;
    std::vector<Vector3> palmNormal;
    Vector3 lastMyPos;
    int32_t showNum = 0;
    bool tooFar = true;
    float updateSortDistanceSqr = 62500;
    bool generateOnStart = true;
    bool ready = false;
    std::vector<int32_t> palmSortedIdx;
    float time = 0;
    Vector3 lastSortPos;

private:
    Routine StartRoutine();
    // The camera's position, or the origin without a camera.
    static Vector3 CameraPosition();
};
