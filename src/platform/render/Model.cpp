/*
 * Finds a model's nodes and meshes by name, the first match winning and null meaning none, and
 * computes a node's position relative to the model.
 */
#include "platform/render/Model.h"

#include "platform/render/Mesh.h"

const ModelNode* Model::FindNode(std::string_view nodeName) const {
    for (const ModelNode& node : nodes)
        if (node.name == nodeName) return &node;
    return nullptr;
}

std::shared_ptr<Mesh> Model::FindMesh(std::string_view meshName) const {
    for (const auto& mesh : meshes)
        if (mesh->name() == meshName) return mesh;
    return nullptr;
}

Vector3 Model::RootPosition(const ModelNode& node) const {
    Vector3 p = node.localPosition;
    for (int i = node.parent; i >= 0; i = nodes[size_t(i)].parent) {
        const ModelNode& up = nodes[size_t(i)];
        // Scale comes first, then rotation, then position, from the parent up to the root. Under
        // an unrotated parent at (1, 0, 0) with scale 2, a node at (3, 0, 0) lands at (7, 0, 0).
        p = up.localPosition + up.localRotation * Vector3::Scale(up.localScale, p);
    }
    return p;
}
