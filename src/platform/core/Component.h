#pragma once
// Base of every component attached to a game object. The engine calls the lifecycle
// callbacks below on the game thread (see Engine.h for their exact order); a component
// owns the routines it starts. Components are owned by their game object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MessageArg.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class Collider;
class GameObject;
class Transform;
class Routine;
struct Collision;
class RoutineHandle;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    // A copy (made by Instantiate) belongs to no object until it is attached.
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const TypeInfo* type() const { return type_; }

    // The enabled flag; changing it runs OnEnable / OnDisable when the object is active.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and the object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The name of a component is its object's name.
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle callbacks: override what the component needs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts after a physics step (see Physics.h), to every component, enabled or not,
    // of the object whose collider (or whose body's collider) touches: the first step of a
    // touch, each later one, and the first step a trigger is met.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}

    // Routines: the body runs at once up to its first wait. Starting one on an object
    // that is inactive in the hierarchy is refused (logged, an empty handle is returned).
    // Routines stop when this component is destroyed or its object deactivated, not when
    // the component is merely disabled.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Messages to this component's object (see GameObject::SendMessage).
    void SendMessage(const std::string& method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Typed lookups on this component's object (see GameObject).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class TypeRegistry;
    // Whether the update loops call this component now (see UpdateStates.h): started,
    // enabled and its object active in the hierarchy.
    void RefreshUpdateState() const;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // its object's, kept from the attachment on
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    // Lifecycle state, kept by the engine.
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;   // OnEnable ran and OnDisable is still owed
    bool inStartQueue_ = false;
    int routineCount_ = 0;        // routines of this component not yet ended
    // Place in the start queue: the order of Awake. 32 bits keep the component as small as
    // it was; after 2^32 Awakes the count wraps, which can only swap the Start order of
    // components put back into the queue across the wrap.
    std::uint32_t startOrder_ = 0;
    unsigned long long serial_ = 0;  // creation order
    // The slot in UpdateStates from Awake on, for a type with an Update or LateUpdate.
    std::int32_t updateSlot_ = -1;
};

#include "platform/core/GameObject.h"

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
