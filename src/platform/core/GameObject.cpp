/*
 * Implements an object as the owner of its components, with the Transform as the first of them and
 * the link to parent and children. Anything that triggers lifecycle callbacks is handed to the
 * Engine; this code keeps the ownership and the active flags the Engine relies on. Messages go by
 * method name to the components whose type knows it, over handles because receivers may change the
 * object. The searches walk the active scene and then the persistent one.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

// The Transform is wired by hand instead of through Attach, which copies transform_ into each
// component and so needs it to exist. It takes index 0 of components_, and the destructor depends
// on that.
GameObject::GameObject(std::string name) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->transform_ = transform_;
    t->type_ = TypeRegistry::InfoFor<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then the components (the Transform last).
    while (!transform_->children_.empty()) {
        Transform* child = transform_->children_.back();
        // Unlinked on both sides before the delete, so the dying child is in no list. Its own
        // destructor does the same one level down. No callbacks run here; the Engine calls them
        // beforehand.
        transform_->children_.pop_back();
        child->parent_ = nullptr;
        delete child->gameObject();
    }
    while (components_.size() > 1) components_.pop_back();
    // Components went one by one from the back, as each holds a pointer to the Transform, which
    // has to outlive them.
    components_.clear();
}

GameObject* GameObject::Create(std::string name) { return Engine::Get().CreateInScene(std::move(name)); }

// A value out of range is logged and the old layer stays: 31 is accepted, 32 is not.
void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be from 0 to 31, not " + std::to_string(layer) + " ('" + name_ + "')");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) { Engine::Get().SetActiveState(this, active); }

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    c->type_ = type;
    components_.push_back(std::move(component));
    // Must come last: it may run Awake at once, and Awake needs the owner, Transform and type set
    // and the component findable in components_.
    Engine::Get().OnComponentAttached(c);
    return c;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A type can be registered without a create function; it is then treated like an unknown name.
    if (!type || !type->create) {
        Log::Error("AddComponent: no component type named '" + typeName + "'");
        return nullptr;
    }
    return Attach(type->create(), type);
}

// Returns the first match in the order of attachment, and a component of a derived type matches
// too. An unknown type name gives null without a log entry.
Component* GameObject::GetComponent(const std::string& typeName) const {
    const TypeInfo* wanted = TypeRegistry::Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components_)
        if (c->type() && c->type()->IsA(*wanted)) return c.get();
    return nullptr;
}

// Effective state is the object's own flag combined with its parent's, so a child that is itself
// active stays inactive under an inactive parent. Only flags and update states change here; the
// Engine runs the callbacks afterwards.
void GameObject::RefreshActiveInHierarchy(bool) {
    Transform* parent = transform_->parent_;
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Children depend on this object only through this flag, so if it has not changed, the subtree
    // needs no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_) c->RefreshUpdateState();
    for (Transform* child : transform_->children_) child->gameObject()->RefreshActiveInHierarchy(true);
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return transform_->parent_ ? transform_->parent_->gameObject() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Messages.

namespace {
// A local static exists from the first call on, whatever the order in which other globals are
// initialised.
GameObject::MessageObserver& Observer() {
    static GameObject::MessageObserver observer;
    return observer;
}
}  // namespace

// Replaces the previous observer; an empty function switches observation off.
void GameObject::SetMessageObserver(MessageObserver observer) { Observer() = std::move(observer); }

// Does not look at the active state, which is up to the callers. Returns whether a living receiver
// was reached.
bool GameObject::Deliver(const std::string& method, const MessageArg& arg) const {
    // Told of every delivery, including those that find no receiver.
    if (const MessageObserver& observe = Observer()) observe(*this, method);
    bool received = false;
    // A receiver may add or remove components: walk a snapshot of live handles.
    std::vector<std::shared_ptr<detail::Life>> lives;
    lives.reserve(components_.size());
    for (auto& c : components_)
        if (c->type() && c->type()->FindMessage(method)) lives.push_back(c->life());
    for (auto& life : lives) {
        auto* c = static_cast<Component*>(life->object);
        if (!c) continue;
        const MessageInfo* m = c->type()->FindMessage(method);
        received = true;  // a receiver exists, even when the argument does not fit it
        // A mismatch is logged and the remaining receivers still get the message.
        if (m->invoke(*c, arg) != MessageCall::Called) {
            Log::Error("Failed to call function " + method + " of class " + c->type()->name +
                       ": it takes " + m->parameterKind + ", the message carries " +
                       arg.kindName());
        }
    }
    return received;
}

void GameObject::SendMessage(const std::string& method, const MessageArg& arg,
                             SendMessageOptions options) const {
    // An inactive object counts as having no receiver, so a required one is reported as missing.
    bool received = activeInHierarchy_ && Deliver(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + method + " has no receiver! (object '" + name_ + "')");
}

void GameObject::BroadcastMessage(const std::string& method, const MessageArg& arg,
                                  SendMessageOptions options) const {
    bool received = false;
    std::vector<std::shared_ptr<detail::Life>> order;
    // Handles for the whole subtree are taken first; whether an object is alive and active is
    // decided when its turn comes.
    VisitHierarchy([&](GameObject& go) { order.push_back(go.life()); }, false);
    for (auto& life : order) {
        auto* go = static_cast<GameObject*>(life->object);
        // `|=` evaluates the call every time, so the message goes on to the remaining objects
        // after the first receiver.
        if (go && go->activeInHierarchy_) received |= go->Deliver(method, arg);
    }
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("BroadcastMessage " + method + " has no receiver! (object '" + name_ + "')");
}

void GameObject::SendMessageUpwards(const std::string& method, const MessageArg& arg,
                                    SendMessageOptions options) const {
    bool received = false;
    // An inactive object is passed over but the walk goes on, since its ancestors may be active.
    // The parent is read after delivery, so a receiver that moves the object changes the route.
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (go->activeInHierarchy_) received |= go->Deliver(method, arg);
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessageUpwards " + method + " has no receiver! (object '" + name_ + "')");
}

// ---------------------------------------------------------------------------------------
// Finding objects.

void GameObject::VisitLoaded(const std::function<void(GameObject&)>& visit) {
    Engine& engine = Engine::Get();
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        auto roots = scene->rootObjects();  // a copy: a visitor may create objects
        for (GameObject* root : roots) root->VisitHierarchy(visit, true);
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    if (isPath) {
        // front() is valid because a slash was found. "/Canvas/Panel/Ok" becomes first "Canvas"
        // and rest "Panel/Ok"; "/Canvas" leaves rest empty and means the root itself.
        bool rooted = nameOrPath.front() == '/';
        if (rooted) nameOrPath.remove_prefix(1);
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? "" : nameOrPath.substr(slash + 1);
        GameObject* found = nullptr;
        // A path starts at a root object (the engine also matches deeper starts when the
        // path is not rooted; we keep to roots, which is how the game writes paths).
        VisitLoaded([&](GameObject& go) {
            // The visit cannot be stopped, so once something is found the remaining calls return
            // at once.
            if (found || go.transform_->parent_ || go.name_ != first) return;
            Transform* t = rest.empty() ? go.transform_ : go.transform_->Find(rest);
            // An inactive target is not accepted, and the search goes on with other roots of the
            // same name.
            if (t && t->gameObject()->activeInHierarchy_) found = t->gameObject();
        });
        return found;
    }
    GameObject* found = nullptr;
    // A plain name matches at any depth; the first active object in visiting order is returned, or
    // null.
    VisitLoaded([&](GameObject& go) {
        if (!found && go.activeInHierarchy_ && go.name_ == nameOrPath) found = &go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitLoaded([&](GameObject& go) {
        if (!found && go.activeInHierarchy_ && go.tag_ == tag) found = &go;
    });
    return found;
}

// Results come in visiting order; the vector is empty when no active object has the tag.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    VisitLoaded([&](GameObject& go) {
        if (go.activeInHierarchy_ && go.tag_ == tag) out.push_back(&go);
    });
    return out;
}
