#include "looks/RandomSailorMaterial.h"

#include "looks/CrewManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "looks/LooksRandom.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {
// A gallows body is removed when a draw of 0..99 falls below this.
constexpr int gallowsRemovedBelow = 25;
// Other figures need at least this graphics quality.
constexpr float figureQuality = 0.8f;
}  // namespace

void RandomSailorMaterial::Describe(TypeBuilder<RandomSailorMaterial>& type) {
    type.Field("gallowsBody", &RandomSailorMaterial::gallowsBody);
}
REGISTER_COMPONENT(RandomSailorMaterial, Component)

void RandomSailorMaterial::Awake() {
    const bool remove = gallowsBody ? LooksRandom::Range(0, 100) < gallowsRemovedBelow
                                    : MUI_data::GetFloat(eSlider::graphicsQuality) < figureQuality;
    if (remove) {
        Destroy(gameObject());
        return;
    }
    if (CrewManager::loaded) CrewManager::DressRandomly(*gameObject());
}
