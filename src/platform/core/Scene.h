#pragma once
// A loaded scene: its name and its root objects in order. The engine keeps the active
// scene and one more for the objects that survive scene loads; the scene owns its
// root objects (and through them the whole hierarchy).
#include <string>
#include <vector>

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    void AddRoot(GameObject* go) { roots_.push_back(go); }
    void RemoveRoot(GameObject* go);

    std::string name_;
    std::vector<GameObject*> roots_;
};
