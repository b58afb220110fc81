#pragma once
// The palms of a land mesh (the shore's or an island's), drawn as one merged mesh, made
// afresh on every "Generate". Sits on the palm object below the shore or island it
// covers. So far a generation starts from no palms; the scatter over the land comes
// with the land's terrain.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class PalmGenerator : public Component {
public:
    // "Generate": marks the generator ready, remembers its position and scatters afresh.
    void Generate();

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
};
