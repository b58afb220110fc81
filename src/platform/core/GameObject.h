#pragma once
// A node of a scene: a name, tag and layer, an own active flag, a Transform placing it in
// the hierarchy, and its components. Objects in a scene get the lifecycle callbacks;
// objects in the template library (see Templates.h) are inert originals to copy.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/MessageArg.h"
#include "platform/core/Object.h"

class Component;
class Scene;
class Transform;
struct TypeInfo;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "New Game Object");
    ~GameObject() override;

    // Creates an object at the root of the active scene (during a scene build: of the scene
    // being built). Its components get Awake and OnEnable as they are added.
    static GameObject* Create(std::string name = "New Game Object");

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0 to 31; another value is refused (logged) and the layer kept.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake (first activation), OnEnable / OnDisable of the subtree inside this call.
    void SetActive(bool active);

    // Adding a component to an object that is active in a scene runs its Awake and
    // OnEnable inside this call; on an inactive object they wait for its activation.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // By registered type name (content and tools); none when the name is unknown.
    Component* AddComponent(const std::string& typeName);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then the descendants depth first in child order. Without
    // includeInactive, inactive objects (and what is below them) are skipped.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInParent() const;
    // By registered type name, subclasses included.
    Component* GetComponent(const std::string& typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Attaches a component made elsewhere (content builders, copies); `type` describes it.
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);

    // Calls the method on every component of this object (enabled or not) that answers
    // it, when the object is active in the hierarchy. A required receiver that is missing
    // is one error line in the log.
    void SendMessage(const std::string& method, const MessageArg& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // The same for this object and every active descendant.
    void BroadcastMessage(const std::string& method, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    // The same for this object and its ancestors.
    void SendMessageUpwards(const std::string& method, const MessageArg& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Tooling (the driver's script traces): called with every message an active object is
    // sent, before its components answer. None: no observer.
    using MessageObserver = std::function<void(const GameObject&, const std::string&)>;
    static void SetMessageObserver(MessageObserver observer);

    // Finds an active object in the loaded scenes by name, or by path "Root/Child/Leaf".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    // Active objects with the tag, in scene order (roots in order, depth first).
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Every component of type T in the loaded scenes, in scene order.
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Visits this object and its descendants depth first (children in order).
    template <class F> void VisitHierarchy(F&& visit, bool includeInactive = true) const;
    // Visits every object of the loaded scenes (active scene first, then the objects that
    // survive scene loads) depth first.
    static void VisitLoaded(const std::function<void(GameObject&)>& visit);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class Object;
    friend class DocumentBuilder;
    void RefreshActiveInHierarchy(bool fromParent);
    bool Deliver(const std::string& method, const MessageArg& arg) const;
    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    GameObject* ParentObject() const;

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    return static_cast<T*>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), TypeRegistry::InfoFor<T>()));
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F> void GameObject::VisitHierarchy(F&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    visit(const_cast<GameObject&>(*this));
    for (int i = 0, n = ChildObjectCount(); i < n; ++i)
        ChildObject(i)->VisitHierarchy(visit, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitHierarchy([&](GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    }, includeInactive);
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitHierarchy([&](GameObject& go) {
        for (auto& c : go.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }, includeInactive);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent() const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = go->ParentObject())
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
}

template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoaded([&](GameObject& go) {
        if (!found && (includeInactive || go.activeInHierarchy())) found = go.GetComponent<T>();
    });
    return found;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    VisitLoaded([&](GameObject& go) {
        if (includeInactive || go.activeInHierarchy())
            for (auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}
