#include "world/PalmGenerator.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void PalmGenerator::Describe(TypeBuilder<PalmGenerator>& type) {
    type.Field("scaleMin", &PalmGenerator::scaleMin)
        .Field("scaleMax", &PalmGenerator::scaleMax)
        .Field("generateOnStart", &PalmGenerator::generateOnStart)
        .Message("Generate", &PalmGenerator::Generate);
}
REGISTER_COMPONENT(PalmGenerator, Component)

void PalmGenerator::Generate() {
    ready = true;
    lastMyPos = transform()->position();
    // The palms of the last generation go first.
    palmPos.clear();
    palmShow.clear();
    palmSI.clear();
    palmNormal.clear();
    palmSortedIdx.clear();
    showNum = 0;
    tooFar = true;
}
