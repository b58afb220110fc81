/*
 * Sets the sign upright over its parent on the Init message, and polls the helpers setting on a
 * timer to switch the renderer.
 */
#include "looks/WarningSign.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"

namespace {
// How far above the barrel the sign stands, and how often it looks at the setting.
constexpr float raise = 0.25f;
constexpr float checkEvery = 1;
}  // namespace

void WarningSign::Describe(TypeBuilder<WarningSign>& type) { type.Message("Init", &WarningSign::Init); }
REGISTER_COMPONENT(WarningSign, Component)

void WarningSign::Awake() { r = GetComponent<Renderer>(); }

void WarningSign::Init() {
    Transform* t = transform();
    // Starting from the parent's origin keeps a repeated Init from adding a second raise.
    t->SetLocalPosition(Vector3{});
    Transform* parent = t->parent();
    // While detached, the sign is raised and turned in world axes, so a tilted barrel does not
    // tilt it.
    t->SetParent(nullptr, true);
    t->SetPosition(t->position() + Vector3{0, raise, 0});
    t->SetRotation(Quaternion::identity);
    t->SetParent(parent, true);
}

void WarningSign::Update() {
    if (Time::time() <= time) return;
    time = Time::time() + checkEvery;
    if (r) r->SetEnabled(MUI_data::Get(eCheck::showHelpers));
}
