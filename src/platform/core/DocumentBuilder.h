#pragma once
// Builds game objects from a scene or template description (JSON under assets/) through
// the type registry. The objects it makes are inert: they belong to no scene and get no
// callbacks until the engine adds them to one. Building can run in steps, so that an
// asynchronous scene load spreads it over frames.
//
// Document: {"objects": [node, ...]} for a scene, {"object": node} for a template.
// Node: {"name", "tag", "layer", "active", "position": [x,y,z], "rotation": [x,y,z]
// (Euler degrees) or [x,y,z,w], "scale", "dontDestroyOnLoad", "components": [{"type":
// "TypeName", "enabled": bool, "<field>": value, ..., "fields": {"<field>": value, ...}}]
// ("fields" also reaches fields named "type" or "enabled"), "children": [node, ...]}; a node
// with "template": "path" is a copy of that template, whose components listed again by
// type get their fields overridden. References: {"ref": "Root/Child"} (path from the
// document's top-level objects) or {"ref": "...", "component": "TypeName"}.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/ObjectResolver.h"
#include "platform/text/JsonTree.h"

class Component;
class GameObject;

class DocumentBuilder final : public ObjectResolver {
public:
    DocumentBuilder() = default;
    ~DocumentBuilder() override;

    // Takes the document; false (logged) when it is not a scene or template document.
    bool Begin(JsonTree document, std::string documentName);
    // The same for a document made in memory (it is copied into a tree).
    bool Begin(const nlohmann::json& document, std::string documentName);
    // The same for a document the caller keeps alive until Finish.
    bool BeginBorrowed(const JsonTree& document, std::string documentName);
    // Builds up to `maxNodes` more objects; true once every node is built.
    bool Step(int maxNodes);
    // Share of nodes built so far, 0 to 1.
    float progress() const;
    // Sets every field (references resolve now that all objects exist) and hands over the
    // top-level objects. The builder owns nothing afterwards.
    std::vector<GameObject*> Finish();

    // False once the document was refused (not a description, or nested too deep); Finish
    // then hands over nothing.
    bool ok() const { return ok_; }

    // Roots marked "dontDestroyOnLoad" (valid after Finish).
    const std::vector<GameObject*>& survivors() const { return survivors_; }

    // Builds a whole document at once.
    static std::vector<GameObject*> BuildAll(JsonTree document, const std::string& name,
                                             std::vector<GameObject*>* survivors = nullptr);
    static std::vector<GameObject*> BuildAll(const nlohmann::json& document, const std::string& name,
                                             std::vector<GameObject*>* survivors = nullptr);

    Object* Resolve(const JsonValue& reference) override;

private:
    struct Work {
        const JsonValue* node;
        GameObject* parent;
        int depth;
    };
    struct Pending {
        const JsonValue* data;
        Component* component;
    };
    // Builds one node; `children` is set to its "children" value, if any.
    GameObject* BuildNode(const JsonValue& node, GameObject* parent, const JsonValue*& children);
    void ApplyComponent(GameObject* go, const JsonValue& data);

    bool BeginAt(const JsonValue& root);

    JsonTree document_;
    std::string name_;
    std::vector<Work> work_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> survivors_;
    std::vector<Pending> pending_;
    int totalNodes_ = 0;
    int builtNodes_ = 0;
    bool ok_ = false;
};
