#include "world/AreaPoints.h"

#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/text/DateTime.h"

namespace {
constexpr float castLift = 500;
constexpr float castReach = 600;
}  // namespace

bool AreaPoints::IsOpenWater(const Vector3& q, float sr) {
    RaycastHit hit;
    return !Physics::SphereCast(Vector3{q.x, sr + castLift, q.z}, sr, Vector3::down, hit, sr + castReach);
}

void AreaPoints::ReseedFromClock() {
    const int ms = DateTime::Now().millisecond();
    const int s = DateTime::Now().second();
    const int min = DateTime::Now().minute();
    Random::InitState(ms + 1000 * s + 60000 * min);
}
