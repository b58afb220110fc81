/*
 * Draws each figurehead from a few prisms and boxes, in its own function, around the mount point
 * at the origin. A table pairs the names with these functions; the combined model walks it,
 * finishing one mesh per entry and hanging it on a node under a common root. The default
 * figurehead also comes as a lone mesh from the same drawing function, so both copies keep the
 * same shape and name.
 */
#include "GalionBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "Builder.h"

namespace {

// Gives each prism 16 vertices and 16 triangles; Prism adds no caps at the two ends.
constexpr int sides = 8;

// A scroll curling forward: the ships' plain figurehead.
void Scroll(Builder& b) {
    b.Prism({0, 0, 0}, {0, 1.0f, 2.2f}, 0.35f, sides);
    b.Prism({0, 1.0f, 2.2f}, {0, 1.8f, 2.6f}, 0.3f, sides);
    b.Box({0, 1.9f, 2.4f}, {0.3f, 0.3f, 0.3f});
}

void Lion(Builder& b) {
    b.Prism({0, 0, 0}, {0, 0.8f, 2.4f}, 0.55f, sides);     // body
    b.Box({0, 1.3f, 2.8f}, {0.75f, 0.75f, 0.45f});          // mane
    b.Box({0, 1.2f, 3.4f}, {0.4f, 0.4f, 0.35f});            // muzzle
    b.Prism({0.3f, 0.5f, 1.8f}, {0.3f, -0.3f, 2.6f}, 0.18f, sides);   // paws
    b.Prism({-0.3f, 0.5f, 1.8f}, {-0.3f, -0.3f, 2.6f}, 0.18f, sides);
}

void Mermaid(Builder& b) {
    b.Prism({0, -0.6f, -0.4f}, {0, 0.3f, 1.2f}, 0.3f, sides);   // tail
    b.Box({0, -0.75f, -0.55f}, {0.6f, 0.12f, 0.3f});            // fin
    b.Prism({0, 0.3f, 1.2f}, {0, 1.6f, 2.2f}, 0.4f, sides);     // body
    b.Box({0, 2.0f, 2.45f}, {0.28f, 0.32f, 0.28f});             // head
    b.Prism({0.35f, 1.4f, 2.0f}, {0.5f, 2.3f, 2.9f}, 0.1f, sides);   // raised arms
    b.Prism({-0.35f, 1.4f, 2.0f}, {-0.5f, 2.3f, 2.9f}, 0.1f, sides);
}

void Dragon(Builder& b) {
    b.Prism({0, 0, 0}, {0, 0.6f, 1.6f}, 0.5f, sides);      // body
    b.Prism({0, 0.6f, 1.6f}, {0, 2.2f, 2.6f}, 0.3f, sides);  // neck
    b.Box({0, 2.3f, 3.1f}, {0.3f, 0.25f, 0.6f});            // head
    b.Box({0.9f, 1.0f, 1.2f}, {0.7f, 0.05f, 0.5f});         // wings
    b.Box({-0.9f, 1.0f, 1.2f}, {0.7f, 0.05f, 0.5f});
}

void Eagle(Builder& b) {
    b.Prism({0, 0, 0}, {0, 0.9f, 2.2f}, 0.45f, sides);     // body
    b.Box({0, 1.2f, 2.6f}, {0.3f, 0.3f, 0.35f});            // head
    b.Box({0, 1.1f, 3.05f}, {0.1f, 0.12f, 0.15f});          // beak
    b.Box({1.3f, 1.0f, 1.4f}, {1.0f, 0.06f, 0.45f});        // spread wings
    b.Box({-1.3f, 1.0f, 1.4f}, {1.0f, 0.06f, 0.45f});
}

void Neptune(Builder& b) {
    b.Prism({0, 0, 0}, {0, 1.6f, 1.8f}, 0.45f, sides);     // body
    b.Box({0, 2.0f, 2.05f}, {0.3f, 0.35f, 0.3f});           // head
    // Rests exactly on the head, whose top is at 2.0 + 0.35 = 2.35 = 2.45 - 0.1; move both
    // together.
    b.Box({0, 2.45f, 2.05f}, {0.32f, 0.1f, 0.32f});         // crown
    b.Prism({0.5f, 0.2f, 1.8f}, {0.5f, 3.0f, 2.4f}, 0.07f, sides);   // trident
    b.Box({0.5f, 3.0f, 2.4f}, {0.3f, 0.05f, 0.05f});
}

// The order here fixes the indices in the model: Lion, the second entry, becomes mesh 1 and node
// 2, as the root takes node 0.
const std::pair<const char*, std::function<void(Builder&)>> figures[] = {
    {defaultGalionMesh, Scroll}, {"Lion", Lion}, {"Mermaid", Mermaid},
    {"Dragon", Dragon},          {"Eagle", Eagle}, {"Neptune", Neptune},
};

}  // namespace

std::shared_ptr<Mesh> DefaultGalion() {
    Builder b;
    Scroll(b);
    return b.Finish(defaultGalionMesh);
}

GenModel BuildGalions() {
    GenModel model;
    model.name = "galions";
    // Goes in first, because the figures name parent 0 and WriteGltf puts only node 0 in the
    // scene.
    model.nodes.push_back({model.name, -1, Vector3::zero, Quaternion::identity, -1, ""});
    for (const auto& [name, build] : figures) {
        // A fresh one for each figure, since Finish moves the gathered vectors out.
        Builder b;
        build(b);
        model.meshes.push_back(b.Finish(name));
        model.nodes.push_back({name, 0, Vector3::zero, Quaternion::identity, int(model.meshes.size()) - 1, ""});
    }
    return model;
}
