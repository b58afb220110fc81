#pragma once
// A model loaded from a glTF 2.0 file (see Models.h): its meshes and its tree of named
// nodes, in our axes. A plain value shared read-only by whoever loaded it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Mesh;

struct ModelNode {
    std::string name;
    int parent = -1;  // index into Model::nodes, -1 for a root
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one;
    int mesh = -1;  // index into Model::meshes, -1 for none
    // The node's "extras" as JSON text, empty when it has none.
    std::string extras;
};

struct Model {
    std::string name;
    std::vector<std::shared_ptr<Mesh>> meshes;
    // Parents come before their children.
    std::vector<ModelNode> nodes;

    // The first node or mesh of that name; none when there is none.
    const ModelNode* FindNode(std::string_view nodeName) const;
    std::shared_ptr<Mesh> FindMesh(std::string_view meshName) const;
    // The node's position in the model's root frame (its parents' transforms applied).
    Vector3 RootPosition(const ModelNode& node) const;
};
