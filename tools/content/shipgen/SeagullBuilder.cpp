#include "SeagullBuilder.h"

#include <cmath>
#include <cstdio>

#include "Builder.h"

namespace {

// Where the wings meet the body, and how far they reach.
constexpr float wingRoot = 0.08f, wingSpan = 0.75f;

std::shared_ptr<Mesh> Body() {
    Builder b;
    b.Box({0, 0, 0}, {0.28f, 0.07f, 0.07f});           // body
    b.Box({-0.33f, 0.05f, 0}, {0.07f, 0.06f, 0.055f});  // head
    b.Box({-0.43f, 0.04f, 0}, {0.04f, 0.015f, 0.015f}); // beak
    b.Box({0.34f, 0.01f, 0}, {0.08f, 0.015f, 0.09f});   // tail
    return b.Finish("Body");
}

std::shared_ptr<Mesh> Wing() {
    Builder b;
    // Thin slabs: broad at the root, narrower out to the tip, which sweeps back.
    b.Box({0, 0, wingSpan * 0.3f}, {0.12f, 0.01f, wingSpan * 0.3f});
    b.Box({0.05f, 0, wingSpan * 0.8f}, {0.07f, 0.008f, wingSpan * 0.2f});
    return b.Finish("Wing");
}

// A clip of the two wings' pitch: keys of (time, angle); the right wing, turned half round,
// takes the same pitch.
std::string WingClip(float length, const std::vector<std::pair<float, float>>& keys) {
    auto track = [&](const char* path, float yaw) {
        std::string t = std::string("  {\"path\": \"") + path + "\", \"property\": \"rotation\", \"keys\": [";
        for (size_t i = 0; i < keys.size(); ++i) {
            char key[96];
            std::snprintf(key, sizeof key, "%s[%g, %g, %g, 0]", i ? ", " : "", keys[i].first, keys[i].second, yaw);
            t += key;
        }
        return t + "]}";
    };
    char head[64];
    std::snprintf(head, sizeof head, "{\"length\": %g, \"loop\": true, \"tracks\": [\n", length);
    return std::string(head) + track("Wing_L", 0) + ",\n" + track("Wing_R", 180) + "\n]}\n";
}

}  // namespace

GenModel BuildSeagull() {
    GenModel m;
    m.name = "seagull";
    m.meshes = {Body(), Wing()};
    m.nodes.push_back({"seagull", -1, Vector3::zero, Quaternion::identity, -1, ""});
    m.nodes.push_back({"Body", 0, Vector3::zero, Quaternion::identity, 0, ""});
    m.nodes.push_back({"Wing_L", 0, Vector3{0, 0.03f, wingRoot}, Quaternion::identity, 1, ""});
    m.nodes.push_back({"Wing_R", 0, Vector3{0, 0.03f, -wingRoot}, Quaternion::Euler(0, 180, 0), 1, ""});
    return m;
}

std::vector<std::pair<std::string, std::string>> SeagullClips() {
    // Pitch about the wing's own x axis: negative raises the tip.
    return {{"SeagullWingsBeat_ANIM.anim.json", WingClip(0.5f, {{0, -35}, {0.25f, 30}, {0.5f, -35}})},
            {"SeagullFly_ANIM.anim.json", WingClip(2, {{0, -8}, {1, -3}, {2, -8}})}};
}
