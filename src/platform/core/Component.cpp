/*
 * Keeps a component's own flags in step with the engine and the update loops. Callbacks and
 * routines are run by Engine, while tags and messages are forwarded to the game object and so need
 * an attached component. Whenever started, enabled or active-in-hierarchy changes, the update
 * state has to be refreshed, since the update slot holds a computed copy of the three.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/UpdateStates.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(Component, )

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

// Gives the update slot back; -1 means that none was taken.
Component::~Component() {
    if (updateSlot_ >= 0) UpdateStates::Shared().Drop(static_cast<std::uint32_t>(updateSlot_));
}

void Component::RefreshUpdateState() const {
    if (updateSlot_ < 0) return;
    UpdateStates::Shared().Set(static_cast<std::uint32_t>(updateSlot_),
                               started_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy());
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

// The flag and the update slot change first, so they are right even when no callback is due.
// Before Awake, or on an inactive object, only these change. enableCalled_ pairs the callbacks:
// OnEnable is not run twice without OnDisable between.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    RefreshUpdateState();
    if (!gameObject_ || !gameObject_->scene() || !gameObject_->activeInHierarchy() || !awoken_)
        return;
    Engine& engine = Engine::Get();
    if (on && !enableCalled_) engine.EnableComponentPublic(this);
    if (!on && enableCalled_) engine.DisableComponentPublic(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !gameObject_->scene()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
        return {};
    }
    // Released only after the check above, so a refused routine stays with the parameter.
    return RoutineHandle(Engine::Get().StartRoutine(this, routine.Release()));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    Engine::Get().StopRoutine(handle.state().lock());
}

void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

void Component::SendMessage(const std::string& method, const MessageArg& arg,
                            SendMessageOptions options) const {
    gameObject_->SendMessage(method, arg, options);
}

void Component::BroadcastMessage(const std::string& method, const MessageArg& arg,
                                 SendMessageOptions options) const {
    gameObject_->BroadcastMessage(method, arg, options);
}
