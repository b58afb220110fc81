#include "ShipBuilder.h"

#include "Builder.h"
#include "GalionBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "looks/RigType.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

namespace {

std::string Num(float v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

// The hull's lines: half beam and the heights of keel and sheer along the length, u from
// 0 at the stern to 1 at the bow. The widest point is at u = m and gives exactly half the
// beam; the highest sheer gives exactly the depth above the keel.
struct Lines {
    const ShipClass& s;
    // The widest station: station 13 of 24 (stations below), so that a station lies on it.
    float m = 13.0f / 24.0f;
    float HalfBeam(float u) const {
        const float half = s.beam / 2;
        if (u >= m) {
            const float t = (u - m) / (1 - m);
            return half * std::sqrt(std::max(0.0f, 1 - std::pow(t, s.bowSharpness)));
        }
        // Aft the hull narrows to a transom a third as wide (rounder for the blunt ones).
        const float t = (m - u) / m;
        return half * (1 - 0.65f * t * t);
    }
    float Keel(float u) const {
        // Flat amidships, rising towards the bow.
        const float rise = u > 0.75f ? (u - 0.75f) / 0.25f : 0.0f;
        return -s.depth * s.draft + rise * rise * s.depth * 0.3f;
    }
    float Sheer(float u) const {
        // The waist lies 0.75 of the depth up; the bow rises to 0.85, the stern castle to
        // the full depth with castle 1. The highest of the three is scaled to the depth.
        const float waist = 0.75f, bow = 0.85f, stern = 0.8f + 0.2f * s.castle;
        const float top = std::max(bow, stern);
        float h;
        if (u >= 0.5f) h = waist + (bow - waist) * std::pow((u - 0.5f) / 0.5f, 2.0f);
        else h = waist + (stern - waist) * std::pow((0.5f - u) / 0.5f, 3.0f);
        return -s.depth * s.draft + s.depth * h / top;
    }
    float Z(float u) const { return (u - 0.5f) * s.length; }
};

constexpr int stations = 24;
// The figurehead mount's tilt (degrees about x) and its scale by the hull's length:
// max(galionScaleMin, (length - galionLengthBase) / galionLengthSpan * galionScaleSlope
// + galionScaleBase).
constexpr float galionTilt = 18;
constexpr float galionScaleMin = 0.1f, galionLengthBase = 22.77f, galionLengthSpan = 35.23f;
constexpr float galionScaleSlope = 0.322f, galionScaleBase = 0.268f;
constexpr int ribs = 8;

// The paint zones of the hull as vertex colours, one channel each, for the four colours of
// the paint presets and the repaint: red the deck ("_Color1"), green the hull planking
// ("_Color2"), blue the rim along the sheer ("_Color3"), alpha the side stripe below it
// ("_Color4").
const Color zoneDeck{1, 0, 0, 0}, zoneHull{0, 1, 0, 0}, zoneRim{0, 0, 1, 0}, zoneSide{0, 0, 0, 1};
// How far the hull's own deck lies below the sheer: a little above the deck mesh's 0.5, so
// that the painted one is the one seen.
constexpr float paintedDeckBelow = 0.47f;

// The zone of the skin between rib points j and j + 1: the top row is the rim, the row
// below it the side stripe, the rest planking.
Color SkinZone(int j) { return j == ribs - 1 ? zoneRim : j == ribs - 2 ? zoneSide : zoneHull; }

std::shared_ptr<Mesh> HullRight(const Lines& lines) {
    Builder b;
    const bool round = lines.s.rig == Rig::None;  // the submarine's hull is a spindle
    auto rib = [&](int i, int j) {
        const float u = float(i) / stations;
        const float half = lines.HalfBeam(u), keel = lines.Keel(u), sheer = lines.Sheer(u);
        const float t = float(j) / ribs * Mathf::PI / 2;
        const float x = half * (round ? std::sin(t) : std::pow(std::sin(t), 0.6f));
        return Vector3{x, keel + (sheer - keel) * (1 - std::cos(t)), lines.Z(u)};
    };
    // Skin, row by row from the keel (j = 0, on the middle line) to the sheer; each row has
    // vertices of its own, so that its zone ends sharply at the next. Seen from the right
    // (+x), z runs left to right and y upwards.
    for (int j = 0; j < ribs; ++j) {
        const Color zone = SkinZone(j);
        std::vector<int> lo, hi;
        for (int i = 0; i <= stations; ++i) {
            lo.push_back(b.Add(rib(i, j), zone));
            hi.push_back(b.Add(rib(i, j + 1), zone));
        }
        for (int i = 0; i < stations; ++i)
            b.Quad(lo[size_t(i)], hi[size_t(i)], hi[size_t(i + 1)], lo[size_t(i + 1)]);
        // The transom's strip of this row: the stern section closed to the middle line,
        // facing aft. Seen from astern (-z), +x is on the left.
        const Vector3 l = rib(0, j), h = rib(0, j + 1);
        b.Quad(b.Add(l, zone), b.Add(h, zone), b.Add({0, h.y, h.z}, zone), b.Add({0, l.y, l.z}, zone));
    }
    // The right half of the deck, in the deck's colour (the submarine has none).
    if (!round) {
        std::vector<int> middle, edge;
        for (int i = 0; i <= stations; ++i) {
            const float u = float(i) / stations;
            const float y = lines.Sheer(u) - paintedDeckBelow;
            middle.push_back(b.Add({0, y, lines.Z(u)}, zoneDeck));
            edge.push_back(b.Add({lines.HalfBeam(u) * 0.96f, y, lines.Z(u)}, zoneDeck));
        }
        // Seen from above: x to the right, z upwards on the page.
        for (int i = 0; i < stations; ++i)
            b.Quad(middle[size_t(i)], middle[size_t(i + 1)], edge[size_t(i + 1)], edge[size_t(i)]);
    }
    return b.Finish("HullRight");
}

std::shared_ptr<Mesh> Deck(const Lines& lines, float below) {
    Builder b;
    std::vector<int> left, right;
    for (int i = 0; i <= stations; ++i) {
        const float u = float(i) / stations;
        const float half = lines.HalfBeam(u) * 0.96f, y = lines.Sheer(u) - below;
        left.push_back(b.Add({-half, y, lines.Z(u)}));
        right.push_back(b.Add({half, y, lines.Z(u)}));
    }
    // Seen from above: x to the right, z upwards on the page.
    for (int i = 0; i < stations; ++i)
        b.Quad(left[size_t(i)], left[size_t(i + 1)], right[size_t(i + 1)], right[size_t(i)]);
    return b.Finish("Deck");
}

// A sail as a slightly bellied sheet between four corners (bottom-left, top-left,
// top-right, bottom-right seen from astern), bulging forward by `belly`.
std::shared_ptr<Mesh> Sheet(const std::string& name, Vector3 bl, Vector3 tl, Vector3 tr,
                            Vector3 br, const Vector3& bulge) {
    Builder b;
    constexpr int n = 4;
    int grid[n + 1][n + 1];
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const float s = float(i) / n, t = float(j) / n;
            const Vector3 bottom = Vector3::Lerp(bl, br, s), topEdge = Vector3::Lerp(tl, tr, s);
            const float bell = std::sin(s * Mathf::PI) * std::sin(t * Mathf::PI);
            grid[i][j] = b.Add(Vector3::Lerp(bottom, topEdge, t) + bulge * bell, Vector2{s, t});
        }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b.Quad(grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]);
    return b.Finish(name);
}

}  // namespace

GenModel BuildShip(const ShipClass& s) {
    GenModel model;
    model.name = s.name;
    const Lines lines{s};
    auto mesh = [&](std::shared_ptr<Mesh> m) {
        model.meshes.push_back(std::move(m));
        return int(model.meshes.size()) - 1;
    };
    auto node = [&](const std::string& name, int parent, Vector3 position,
                    Quaternion rotation = Quaternion::identity, int meshIndex = -1,
                    std::string extras = "") {
        model.nodes.push_back({name, parent, position, rotation, meshIndex, std::move(extras)});
        return int(model.nodes.size()) - 1;
    };

    const float waterToDeck = lines.Sheer(0.5f) - 0.5f;  // the deck amidships
    const int root = node(s.name, -1, Vector3::zero);
    const int hull = node("Hull", root, Vector3::zero);
    node("HullRight", hull, Vector3::zero, Quaternion::identity, mesh(HullRight(lines)),
         "{\"_HP\": 1}");
    if (s.rig != Rig::None) node("Deck", hull, Vector3::zero, Quaternion::identity, mesh(Deck(lines, 0.5f)));
    node("Head", hull, {0, lines.Sheer(0.2f) + 1.2f, lines.Z(0.2f)});
    node("TOP_VIEW", hull, {0, s.depth + s.length, 0});
    node("BarrelPos", hull, {0, lines.Sheer(0.02f), lines.Z(0.0f) - 1});
    if (s.rig != Rig::None) {
        // The figurehead stands on the bow's tip at the sheer.
        const float scale = std::max(galionScaleMin, (s.length - galionLengthBase) / galionLengthSpan * galionScaleSlope +
                                                         galionScaleBase);
        const int mount = node("DefaultGalion", hull, {0, lines.Sheer(1), lines.Z(1)},
                               Quaternion::Euler(galionTilt, 0, 0), -1, "{\"galion\": 1}");
        model.nodes[size_t(mount)].scale = Vector3{scale, scale, scale};
        node("Figure", mount, Vector3::zero, Quaternion::identity, mesh(DefaultGalion()));
    }
    if (s.funnel) {
        Builder f;
        f.Prism({0, waterToDeck, 0}, {0, waterToDeck + s.depth * 1.2f, 0}, s.beam * 0.12f, 12);
        node("Funnel", hull, Vector3::zero, Quaternion::identity, mesh(f.Finish("Funnel")));
    }
    if (s.rig == Rig::None) {
        Builder t;
        t.Box({0, lines.Sheer(0.55f) + s.depth * 0.2f, lines.Z(0.55f)}, {s.beam * 0.15f, s.depth * 0.25f, s.length * 0.08f});
        node("Tower", hull, Vector3::zero, Quaternion::identity, mesh(t.Finish("Tower")));
    }

    // The rig under the node "Rig": for each mast (front to back the segments fore, main,
    // mizzen and aft mast) its pieces by level, bottom to top, with the hooks the ropes are
    // tied to (extras "rig": [segment, level, kind, cut], "hooks": {name: local point}).
    // Yards, booms and sails sit at their pivots with their meshes around them, so that they
    // can swing and be shaped; the masts and the bowsprit stand in the hull's frame. Masts
    // stand between 0.2 and 0.8 of the length, the main one tallest; the front half's sails
    // are the front group.
    float sailTop = waterToDeck, sailHalfWidth = 0;
    if (s.masts > 0) {
        const int rig = node("Rig", hull, Vector3::zero);
        auto hooks = [](std::initializer_list<std::pair<const char*, Vector3>> list) {
            std::string out = "{";
            for (auto& [name, p] : list) {
                if (out.size() > 1) out += ", ";
                out += std::string("\"") + name + "\": [" + Num(p.x) + ", " + Num(p.y) + ", " + Num(p.z) + "]";
            }
            return out + "}";
        };
        auto piece = [&](const std::string& name, int segment, int level, RigType kind, int cut, Vector3 at,
                         int meshIndex, const std::string& hookText, const std::string& more = "") {
            std::string extras = "{\"rig\": [" + std::to_string(segment) + ", " + std::to_string(level) + ", " +
                                 std::to_string(int(kind)) + ", " + std::to_string(cut) + "], \"hooks\": " + hookText;
            if (!more.empty()) extras += ", " + more;
            return node(name, rig, at, Quaternion::identity, meshIndex, extras + "}");
        };
        const float halfDeck = lines.HalfBeam(0.5f) * 0.9f;
        int foreFirstMast = -1;
        Vector3 foreFirstBottom;
        for (int i = 0; i < s.masts; ++i) {
            const int segment = i + 1;
            const float u = s.masts == 1 ? 0.58f : 0.78f - 0.56f * float(i) / float(s.masts - 1);
            const float z = lines.Z(u);
            const float tall = s.length * (s.masts == 1 ? 0.8f : (i == 1 || s.masts == 2 ? 0.78f : 0.65f));
            const float base = lines.Sheer(u) - 0.5f;
            const float topY = base + tall;
            sailTop = std::max(sailTop, topY);
            const Rig kind = s.rig == Rig::Mixed ? (i == 0 ? Rig::Square : Rig::ForeAft) : s.rig;
            const std::string id = std::to_string(i);
            const float radius = 0.12f + s.beam * 0.02f;
            // The mast in pieces: lower mast, top mast and (square rigs) topgallant mast.
            const std::vector<float> breaks = kind == Rig::Square ? std::vector<float>{0, 0.5f, 0.75f, 1}
                                                                  : std::vector<float>{0, 0.6f, 1};
            for (size_t l = 0; l + 1 < breaks.size(); ++l) {
                const float y0 = base + tall * breaks[l], y1 = base + tall * breaks[l + 1];
                Builder m;
                m.Prism({0, y0, z}, {0, y1, z}, radius * (1 - 0.25f * float(l)), 8);
                const std::string name = "Mast_" + id + "_" + std::to_string(l);
                const int n = piece(name, segment, int(l), RigType::mast, 0, Vector3::zero, mesh(m.Finish(name)),
                                    hooks({{"bottom", {0, y0, z}}, {"center", {0, (y0 + y1) / 2, z}}, {"top", {0, y1, z}}}));
                if (i == 0 && l == 1) foreFirstMast = n, foreFirstBottom = {0, y0, z};
            }
            piece("Shrouds_" + id, segment, 0, RigType::shrouds, 0, Vector3::zero, -1,
                  hooks({{"right", {halfDeck, base + 0.3f, z - 0.6f}}, {"left", {-halfDeck, base + 0.3f, z - 0.6f}}}));
            const Vector3 bulge = Vector3::forward * (s.length * 0.03f);
            if (kind == Rig::Square) {
                // Three yards, shorter towards the top, one on each mast piece; a sail below each.
                const float yard = s.beam * 0.9f;
                float below = base + tall * 0.25f;
                for (int k = 0; k < 3; ++k) {
                    const float y = base + tall * (0.45f + 0.2f * float(k));
                    const float half = yard * (1 - 0.2f * float(k)) / 2;
                    const std::string level = std::to_string(k);
                    Builder y0;
                    y0.Prism({-half, 0, 0}, {half, 0, 0}, 0.08f + s.beam * 0.008f, 6);
                    const std::string yardName = "Yard_" + id + "_" + level;
                    piece(yardName, segment, k, RigType::yard, 0, {0, y, z + 0.3f}, mesh(y0.Finish(yardName)),
                          hooks({{"right", {half, 0, 0}}, {"left", {-half, 0, 0}}}), "\"yard\": 1");
                    const float lower = half * 1.05f, drop = y - below;
                    const std::string sailName = "Sail_" + id + "_" + level;
                    piece(sailName, segment, k, RigType::sail, 1, {0, y, z + 0.4f},
                          mesh(Sheet(sailName, {-lower, -drop, 0}, {-half, 0, 0}, {half, 0, 0}, {lower, -drop, 0}, bulge)),
                          hooks({{"top", {0, 0, 0}}, {"bottom", {0, -drop, 0}}}),
                          "\"sail\": 1, \"sailGroup\": " + std::to_string(u >= 0.5f ? 0 : 1));
                    below = y;
                    sailHalfWidth = std::max(sailHalfWidth, lower);
                }
            } else if (kind == Rig::ForeAft || kind == Rig::Junk) {
                // A boom aft of the mast with a sail above it (gaff sail; the junk's battened,
                // taller and wider), pivoting at the mast.
                const float reach = s.length * (kind == Rig::Junk ? 0.22f : 0.3f);
                const float lo = base + 1.5f, hi = base + tall * (kind == Rig::Junk ? 0.9f : 0.75f);
                const int cut = kind == Rig::Junk ? 6 : 4;
                Builder boom;
                if (kind == Rig::Junk)
                    for (int k = 0; k < 5; ++k) {
                        const float y = (hi - lo) * float(k) / 4;
                        boom.Prism({0, y, -reach * 0.1f}, {0, y, -reach}, 0.06f, 6);
                    }
                else {
                    boom.Prism({0, 0, 0}, {0, 0, -reach}, 0.1f, 6);
                    boom.Prism({0, hi - lo, 0}, {0, hi - lo + 1.5f, -reach * 0.8f}, 0.08f, 6);  // gaff
                }
                const std::string boomName = "Boom_" + id;
                piece(boomName, segment, 0, RigType::backyard, 0, {0, lo, z}, mesh(boom.Finish(boomName)),
                      hooks({{"top", {0, 0, -reach}}, {"bottom", {0, base + 0.3f - lo, -reach}}}),
                      "\"yard\": " + std::to_string(cut));
                // In the middle plane, seen from the right: aft is on the left.
                const float peak = hi - lo + (kind == Rig::Junk ? 0 : 1.5f);
                const std::string sailName = "Sail_" + id + "_0";
                piece(sailName, segment, 0, RigType::sail, cut, {0.05f, lo, z},
                      mesh(Sheet(sailName, {0, 0, -reach}, {0, peak, -reach * 0.8f}, {0, hi - lo, 0}, {0, 0, 0},
                                 Vector3::right * (s.beam * 0.08f))),
                      hooks({{"top", {0, hi - lo, 0}}, {"bottom", {0, 0, -reach}}}),
                      "\"sail\": " + std::to_string(cut) + ", \"sailGroup\": " + std::to_string(u >= 0.5f ? 0 : 1));
                sailHalfWidth = std::max(sailHalfWidth, 1.0f);
            } else if (kind == Rig::Lateen) {
                // A long yard slung across the mast, low in front and high aft; a triangle below.
                const float reach = s.length * 0.28f;
                const Vector3 pivot{0, base + tall * 0.6f, z};
                const Vector3 front = Vector3{0, base + tall * 0.3f, z + reach} - pivot;
                const Vector3 back = Vector3{0, base + tall * 0.95f, z - reach} - pivot;
                Builder yard;
                yard.Prism(front, back, 0.1f, 6);
                const std::string yardName = "Yard_" + id;
                piece(yardName, segment, 0, RigType::backyard, 0, pivot, mesh(yard.Finish(yardName)),
                      hooks({{"top", back}, {"bottom", front}}), "\"yard\": 5");
                const std::string sailName = "Sail_" + id + "_0";
                const Vector3 foot = Vector3{0.05f, base + 1.2f, z - reach * 0.2f} - pivot;
                piece(sailName, segment, 0, RigType::sail, 5, {0.05f, 0, 0},
                      mesh(Sheet(sailName, foot, back, back, front, Vector3::right * (s.beam * 0.08f))),
                      hooks({{"top", back}, {"bottom", foot}}),
                      "\"sail\": 5, \"sailGroup\": " + std::to_string(u >= 0.5f ? 0 : 1));
                sailHalfWidth = std::max(sailHalfWidth, 1.0f);
            }
        }
        // The bowsprit with a jib on the stay from the fore top mast's foot; the rig places
        // the jib on its stay at run time.
        if (foreFirstMast >= 0 && s.rig != Rig::Lateen && s.rig != Rig::Junk) {
            const Vector3 root{0, lines.Sheer(0.97f) - 0.3f, lines.Z(0.97f)};
            const Vector3 tip = root + Vector3{0, s.depth * 0.35f, s.length * 0.22f};
            Builder b;
            b.Prism(root, tip, 0.1f + s.beam * 0.01f, 6);
            piece("Bowsprit", 0, 0, RigType::mast, 0, Vector3::zero, mesh(b.Finish("Bowsprit")),
                  hooks({{"center", root + (tip - root) * 0.6f}, {"top", tip}}));
            const float stay = (foreFirstBottom - (root + (tip - root) * 0.6f)).magnitude();
            piece("Jib", 1, 1, RigType::sail, 3, Vector3::zero,
                  mesh(Sheet("Jib", {0, 0, 0}, {0, 0, stay * 0.75f}, {0, 0, stay * 0.75f}, {0, -stay * 0.45f, stay * 0.15f},
                             Vector3::right * (s.beam * 0.05f))),
                  hooks({}), "\"sail\": 3, \"sailGroup\": 0");
        }
    }

    // Guns: the right battery along the right side, the front one at the bow, the back one
    // at the stern; each cannon faces out of its battery (its forward), its muzzle ahead.
    Builder gun;
    gun.Prism({0, 0, -0.6f}, {0, 0, 0.9f}, 0.22f, 8);
    const int cannonMesh = mesh(gun.Finish("Cannon"));
    auto battery = [&](const std::string& name, int dir, Vector3 at, Quaternion facing,
                       std::vector<Vector3> guns) {
        const int b = node(name, root, at, facing, -1, "{\"dir\": " + std::to_string(dir) + "}");
        for (size_t k = 0; k < guns.size(); ++k) {
            const int c = node("Cannon_" + std::to_string(k), b, guns[k], Quaternion::identity, cannonMesh);
            node("Muzzle", c, {0, 0, 1.2f});
        }
    };
    // Right side: rows one per gun deck, evenly along the middle 70 % of the length.
    std::vector<Vector3> side;
    const int decks = std::max(1, s.gunDecks);
    const int perDeck = (s.gunsPerSide + decks - 1) / decks;
    for (int n = 0; n < s.gunsPerSide; ++n) {
        const int deck = n / std::max(1, perDeck), k = n % std::max(1, perDeck);
        const int inRow = std::min(perDeck, s.gunsPerSide - deck * perDeck);
        const float u = inRow > 1 ? 0.2f + 0.6f * float(k) / float(inRow - 1) : 0.5f;
        const float y = lines.Keel(0.5f) + s.depth * (0.62f - 0.16f * float(deck) * (3.0f / float(decks + 1)));
        // In the battery's frame (turned to face +x): its forward is our +x, its right -z.
        side.push_back({-lines.Z(u), y, lines.HalfBeam(u) - 0.3f - s.beam / 2});
    }
    battery("Battery_right", 0, {s.beam / 2, 0, 0}, Quaternion::Euler(0, 90, 0), side);
    auto row = [&](int count, float y) {
        std::vector<Vector3> out;
        for (int k = 0; k < count; ++k) {
            const float x = count > 1 ? (float(k) / float(count - 1) - 0.5f) * s.beam * 0.35f : 0;
            out.push_back({x, y, 0});
        }
        return out;
    };
    const float gunY = lines.Sheer(0.5f) - 0.8f;
    battery("Battery_front", 2, {0, 0, lines.Z(0.92f)}, Quaternion::identity, row(s.gunsFront, gunY));
    battery("Battery_back", 3, {0, 0, lines.Z(0.02f)}, Quaternion::Euler(0, 180, 0), row(s.gunsBack, gunY));
    if (s.mortar) {
        Builder mortar;
        mortar.Prism({0, 0, 0}, {0, 1.2f, 0.6f}, 0.6f, 10);
        const int m = node("Mortar", root, {0, lines.Sheer(0.4f) - 0.5f, lines.Z(0.4f)},
                           Quaternion::identity, mesh(mortar.Finish("Mortar")));
        node("Muzzle", m, {0, 1.4f, 0.7f});
    }

    // Hit zones, each a box two levels below the root.
    const int colliders = node("Colliders", root, Vector3::zero);
    auto zone = [&](const char* name, const char* kind, Vector3 centre, Vector3 size) {
        node(name, colliders, centre, Quaternion::identity, -1,
             std::string("{\"zone\": \"") + kind + "\", \"size\": [" + Num(size.x) + ", " +
                 Num(size.y) + ", " + Num(size.z) + "]}");
    };
    const float keel = lines.Keel(0.5f), top = -s.depth * s.draft + s.depth;
    zone("Col_hull", "hull", {0, (keel + top) / 2, -s.length * 0.06f}, {s.beam, top - keel, s.length * 0.88f});
    zone("Col_bow", "bow", {0, (keel + top) / 2, s.length * 0.44f}, {s.beam * 0.5f, (top - keel) * 0.8f, s.length * 0.12f});
    if (s.masts > 0) {
        const float lo = waterToDeck + 1.5f;
        zone("Col_sail", "sail", {0, (lo + sailTop) / 2, 0},
             {std::max(2.0f, 2 * sailHalfWidth), sailTop - lo, s.length * 0.7f});
    } else {
        // The submarine's tower is what its "sail" zone covers.
        zone("Col_sail", "sail", {0, lines.Sheer(0.55f) + s.depth * 0.2f, lines.Z(0.55f)},
             {s.beam * 0.3f, s.depth * 0.5f, s.length * 0.16f});
    }
    return model;
}
