#include "looks/Flag.h"

#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// Flags work once in this many frames.
constexpr int framesPerStep = 10;
// Degrees per second of a flag turning with the wind (applied once per step).
constexpr float turnRate = 300;
// The tatter mask's vertical offset and the width of one of its four steps.
constexpr float tatterV = -0.01f;
constexpr float tatterStepWidth = 0.25f;
constexpr const char* tatterTexture = "_AlphaTex";
}  // namespace

void Flag::Describe(TypeBuilder<Flag>& type) { type.Field("town", &Flag::town); }
REGISTER_COMPONENT(Flag, Component)
REGISTER_TEST_RESET(Flag)

int Flag::TatterStep(float c) {
    if (c > 0.75f) return 0;
    if (c > 0.5f) return 1;
    if (c > 0.25f) return 2;
    return 3;
}

float Flag::TurnFactor(float f, float g) {
    if (g <= 0) return f;
    return f >= 0 ? 1.0f : -1.0f;
}

void Flag::Awake() {
    r = GetComponent<Renderer>();
    gameObject()->SetName("x");  // flags move: never merged with the rig
    counter = initCounter;
    initCounter = (initCounter + 1) % framesPerStep;
}

void Flag::Start() {
    if (!town) StartCoroutine(FindShip());
}

Routine Flag::FindShip() {
    ship = GetComponentInParent<Ship>();
    if (!ship) co_return;
    co_await NextFrame{};
    StartCoroutine(UpdateFlags());
}

void Flag::ShowTatter(int step) {
    if (!r) return;
    if (std::shared_ptr<Material> m = r->material())
        m->SetTextureOffset(tatterTexture, Vector2{tatterStepWidth * static_cast<float>(step), tatterV});
}

Routine Flag::UpdateFlags() {
    if (!r) r = GetComponent<Renderer>();
    if (!r) co_return;
    if (town) {
        Location* location = Map::GetLocation(Player::area);
        if (!location) {
            updateFlags = false;
            co_return;
        }
        r->SetSharedMaterial(Party::GetFlagMaterial(location->party));
        ShowTatter(0);
        co_await NextFrame{};
        updateFlags = false;
        co_return;
    }
    if (!ship || !ship->manifest) co_return;
    r->SetSharedMaterial(Party::GetFlagMaterial(ship->manifest->flag));
    lastState = -1;  // the new material shows the tatter again at the next step
    co_await NextFrame{};
    updateFlags = false;
}

void Flag::Update() {
    if (updateFlags) StartCoroutine(UpdateFlags());
    if (++counter < framesPerStep) return;
    counter = 0;
    Transform* t = transform();
    const float f = Vector3::Dot(t->forward(), Weather::windDir);
    const float g = Vector3::Dot(t->right(), Weather::windDir);
    t->Rotate(Vector3{0, 1, 0}, TurnFactor(f, g) * turnRate * Time::unscaledDeltaTime(), Space::World);
    // Far away the flag is too small to see: it is not drawn beyond the crew's detail distance.
    if (r && !town) {
        const bool near = !CameraMovement::LOD2(t->position());
        if (r->enabled() != near) r->SetEnabled(near);
    }
    if (town || !ship) return;
    const int step = TatterStep(ship->SailCondition());
    if (step == lastState) return;
    ShowTatter(step);
    lastState = step;
}
