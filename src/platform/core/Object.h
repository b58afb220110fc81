#pragma once
// Base of everything that lives in a scene: game objects and their components. An object
// has a name, a unique instance id and a life token that handles (`Ref`) watch, so a
// destroyed object reads as none everywhere. Ownership lies with the hierarchy: a scene
// (or the template library) owns its root objects, an object owns its children and
// components.
#include <memory>
#include <string>

class GameObject;
class Object;
class Transform;
struct Vector3;
struct Quaternion;

namespace detail {
// Shared between an object and every handle to it; `object` is cleared when the object
// is really destroyed (at the end of the frame for a deferred Destroy).
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    // A copy is a new object: it gets its own id and life token, only the name is copied.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // Destroy takes effect at the end of the frame (or `delay` seconds of game time later);
    // until then the object stays fully alive. Destroying an object destroys its children
    // and components; destroying a Transform is refused.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once, running the same callbacks. Not allowed for an object whose
    // callback is running on the stack above (the engine defers it then).
    static void DestroyImmediate(Object* object);
    // Marks the root of this object's hierarchy to survive scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Copies `original` and its hierarchy; the copy is named after the original with the
    // suffix "(Clone)", keeps the original's own active flag (an inactive template gives an
    // inactive copy) and is placed at the given pose under `parent` (none: a scene root).
    static GameObject* Instantiate(const GameObject& original);
    static GameObject* Instantiate(const GameObject& original, Transform* parent);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // A copy that belongs to no scene and gets no callbacks yet (content builders).
    static GameObject* CopyInert(const GameObject& original);

    const std::shared_ptr<detail::Life>& life() const { return life_; }
    // True once Destroy has been asked for (the object is still alive until it takes effect).
    bool isDestroyPending() const { return destroyPending_; }

protected:
    friend class Engine;
    friend class Scene;
    std::string name_;
    bool destroyPending_ = false;

private:
    int instanceId_;
    std::shared_ptr<detail::Life> life_;
};
