#include "KrakenBuilder.h"

#include <cmath>
#include <string>

#include "Builder.h"

namespace {

constexpr int sides = 10;
constexpr int tentacles = 6;
// The body: a dome of this radius and height above the water line.
constexpr float bodyRadius = 3.2f, bodyHeight = 4.0f;
// A tentacle: segments along a curl that rises out and bends back over, thinning out.
constexpr int segments = 8;
constexpr float tentacleLength = 11, tentacleRoot = 0.9f;

// A ring of `sides` vertices around the vertical axis at height y.
int Ring(Builder& b, float y, float radius, const Vector3& centre) {
    const int first = int(b.vertices.size());
    for (int i = 0; i < sides; ++i) {
        const float t = 2 * Mathf::PI * float(i) / float(sides);
        b.Add(centre + Vector3{std::cos(t) * radius, y, std::sin(t) * radius});
    }
    return first;
}

// Joins two rings of `sides` vertices, faces outwards.
void Join(Builder& b, int lower, int upper) {
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        b.Quad(lower + j, upper + j, upper + i, lower + i);
    }
}

std::shared_ptr<Mesh> Body() {
    Builder b;
    constexpr int rings = 6;
    int previous = -1;
    for (int k = 0; k <= rings; ++k) {
        const float a = 0.5f * Mathf::PI * float(k) / float(rings);
        const int ring = Ring(b, bodyHeight * std::sin(a) - 1, bodyRadius * std::cos(a) + 0.05f, Vector3::zero);
        if (previous >= 0) Join(b, previous, ring);
        previous = ring;
    }
    return b.Finish("Body");
}

std::shared_ptr<Mesh> Tentacle() {
    Builder b;
    int previous = -1;
    for (int k = 0; k <= segments; ++k) {
        const float u = float(k) / float(segments);
        // Out along +z and up, curling back over at the tip.
        const float a = 1.6f * Mathf::PI * u * 0.5f;
        const Vector3 centre{0, std::sin(a) * tentacleLength * 0.5f - 1, (1 - std::cos(a)) * tentacleLength * 0.4f +
                                                                              u * tentacleLength * 0.3f};
        const float radius = tentacleRoot * (1 - 0.85f * u);
        const int ring = Ring(b, 0, radius, centre);
        if (previous >= 0) Join(b, previous, ring);
        previous = ring;
    }
    return b.Finish("Tentacle");
}

}  // namespace

GenModel BuildKraken() {
    GenModel m;
    m.name = "kraken";
    m.meshes = {Body(), Tentacle()};
    m.nodes.push_back({"kraken", -1, Vector3::zero, Quaternion::identity, -1, ""});
    m.nodes.push_back({"Body", 0, Vector3::zero, Quaternion::identity, 0, ""});
    for (int i = 0; i < tentacles; ++i) {
        const float yaw = 360.0f * float(i) / float(tentacles);
        const float r = yaw * Mathf::Deg2Rad;
        m.nodes.push_back({"Tentacle_" + std::to_string(i + 1), 0,
                           Vector3{std::sin(r) * bodyRadius, 0, std::cos(r) * bodyRadius}, Quaternion::Euler(0, yaw, 0),
                           1, ""});
    }
    return m;
}
