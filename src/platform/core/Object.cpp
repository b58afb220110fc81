/*
 * Gives objects their id and life token, hands destroy requests to the Engine and copies
 * hierarchies. Copying takes two passes: CopyTree builds the new tree and maps each original to
 * its counterpart, then CopyInert uses the finished map to redirect reference fields. The
 * Instantiate overloads all go through the one taking a pose, which names and places the inert
 * copy before it enters the world.
 */
#include "platform/core/Object.h"

#include <atomic>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectCounts.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"

namespace {
// The first object gets 1, the next 2; copies draw from the same counter.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

namespace {
ObjectCounts counts;
}  // namespace

ObjectCounts ObjectCounts::Get() { return counts; }

Object::Object() : instanceId_(NextInstanceId()), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
    ++counts.created;
}

Object::Object(const Object& other)
    : name_(other.name_), instanceId_(NextInstanceId()), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
    ++counts.created;
}

Object::~Object() {
    // Handles share this token and can outlive the object, so clearing it is what makes Ref::get
    // return null. This body runs after the derived destructors, so handles still resolve during
    // those.
    life_->object = nullptr;
    ++counts.destroyed;
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->life_->object) return;
    Engine::Get().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->life_->object) return;
    Engine::Get().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for the object it sits on.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (go) Engine::Get().MarkSurvivesLoads(go);
}

// ---------------------------------------------------------------------------------------
// Copying a hierarchy. Components are copied with their copy constructors; reference
// fields declared to the type registry that point into the copied hierarchy are turned
// to the copy's counterparts, references to anything else are kept.

namespace {
GameObject* CopyTree(const GameObject& source, std::unordered_map<const Object*, Object*>& map,
                     std::vector<Component*>& copies) {
    auto* copy = new GameObject(source.name());
    copy->SetTag(source.tag());
    copy->SetLayer(source.layer());
    // Objects, transforms and components all go into the map, since a field may refer to any of
    // them.
    map[&source] = copy;
    Transform* st = source.transform();
    Transform* ct = copy->transform();
    ct->SetLocalPosition(st->localPosition());
    ct->SetLocalRotation(st->localRotation());
    ct->SetLocalScale(st->localScale());
    map[st] = ct;
    for (auto& c : source.components()) {
        // The new object already has its own transform, filled above.
        if (c.get() == st) continue;
        const TypeInfo* type = c->type();
        if (!type || !type->copy) {
            Log::Error("Instantiate: the component " + std::string(type ? type->name : "?") +
                       " of '" + source.name() + "' cannot be copied");
            // A component left out gets no map entry, so copied references to it keep pointing at
            // the original.
            continue;
        }
        Component* added = copy->Attach(type->copy(*c), type);
        map[c.get()] = added;
        copies.push_back(added);
    }
    for (int i = 0; i < st->childCount(); ++i) {
        GameObject* child = CopyTree(*st->GetChild(i)->gameObject(), map, copies);
        child->transform()->SetParent(ct, false);
    }
    // Copies the own flag, not the effective one: an active child below an inactive parent stays
    // marked active.
    copy->SetActive(source.activeSelf());
    return copy;
}
}  // namespace

GameObject* Object::Instantiate(const GameObject& original) {
    return Instantiate(original, original.transform()->localPosition(),
                       original.transform()->localRotation(), nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
    // The copy first enters the active scene as a root, so callbacks of its active objects run
    // before it moves under the parent.
    GameObject* copy = Instantiate(original, original.transform()->localPosition(),
                                   original.transform()->localRotation(), nullptr);
    // Without a pose, the copy keeps the original's local values under the new parent.
    if (parent) copy->transform()->SetParent(parent, false);
    return copy;
}

GameObject* Object::CopyInert(const GameObject& original) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<Component*> copies;
    GameObject* copy = CopyTree(original, map, copies);
    // Null is not in the map either, so an empty reference stays empty.
    auto remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    // Waits until the whole tree exists, because a parent's field may name a child that is copied
    // after it. Following base also reaches the fields declared by base types.
    for (Component* c : copies)
        for (const TypeInfo* t = c->type(); t; t = t->base)
            for (auto& f : t->fields)
                if (f.remap) f.remap(*c, remap);
    return copy;
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    GameObject* copy = CopyInert(original);
    copy->SetName(original.name() + "(Clone)");
    // Name and pose are set before the copy is hung up, so Awake and OnEnable already see them.
    copy->transform()->SetPositionAndRotation(position, rotation);
    // Hanging the copy into the world runs Awake and OnEnable of its active objects.
    if (parent) {
        copy->transform()->SetParent(parent, true);
    } else {
        Engine& engine = Engine::Get();
        engine.AddToScene(copy, &engine.activeScene());
        engine.ActivateIfActive(copy);
    }
    return copy;
}
