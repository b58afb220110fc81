/*
 * Defines the models of the treasure island as a list of named pieces, each holding a function
 * that fills a Builder when it is called; making the list builds no geometry. The functions put
 * palms, stones, marks and figures together from prisms, boxes and flat polygons. They add their
 * shapes through Painted, which keeps the builder's colours in step with its vertices. Marks that
 * need turning or scaling are built first in a standard pose, and then only their own vertices are
 * changed.
 */
#include "IslandPieces.h"

#include <cmath>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

namespace {

const Color bark{0.45f, 0.3f, 0.16f, 1};
const Color frond{0.2f, 0.55f, 0.18f, 1};
const Color stoneColour{0.55f, 0.54f, 0.5f, 1};
const Color rockColour{0.42f, 0.4f, 0.38f, 1};
const Color wood{0.6f, 0.42f, 0.22f, 1};
const Color iron{0.2f, 0.2f, 0.22f, 1};
const Color cloth{0.92f, 0.9f, 0.82f, 1};
const Color markColour{0.85f, 0.1f, 0.08f, 1};
const Color arrowColour{0.95f, 0.8f, 0.2f, 1};
const Color skin{0.85f, 0.62f, 0.45f, 1};
const Color shirt{0.8f, 0.15f, 0.12f, 1};
const Color trousers{0.2f, 0.25f, 0.5f, 1};

// Gives every vertex added by `add` the colour c.
template <class F>
void Painted(Builder& b, const Color& c, F add) {
    add();
    // Resizing fills only the new entries, so earlier vertices keep their colours. A vertex added
    // outside Painted would take the colour of the next call.
    b.colors.resize(b.vertices.size(), c);
}

// A palm of trunk height h leaning by (lx, lz) at its top, with `fronds` leaves.
void Palm(Builder& b, float x, float z, float h, float lx, float lz, int fronds) {
    const Vector3 foot{x, 0, z}, top{x + lx, h, z + lz};
    Painted(b, bark, [&] { b.Prism(foot, top, 0.22f, 6); });
    Painted(b, frond, [&] {
        for (int i = 0; i < fronds; ++i) {
            // Leaves are spread evenly round the trunk, 60 degrees apart for six, and each droops
            // 0.9 below the top. With no fronds the loop does not run, so nothing is divided by
            // zero.
            const float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(fronds);
            const Vector3 tip = top + Vector3{std::cos(a) * 2.2f, -0.9f, std::sin(a) * 2.2f};
            b.Prism(top, tip, 0.35f, 3);
        }
    });
}

// A lump of stone: two boxes, the upper one turned by offsetting its corners.
void Lump(Builder& b, float x, float z, float r, float h, const Color& c) {
    Painted(b, c, [&] {
        // Box takes a centre and half sizes, so the lower box reaches from the ground to 0.7 h and
        // the upper from 0.6 h to h. The overlap leaves no gap between them; for h = 3.2 it lies
        // between 1.92 and 2.24.
        b.Box({x, h * 0.35f, z}, {r, h * 0.35f, r * 0.85f});
        b.Box({x + r * 0.15f, h * 0.8f, z - r * 0.1f}, {r * 0.7f, h * 0.2f, r * 0.6f});
    });
}

// A flat arrow in the x-y plane pointing along +y (a clue mark) or, with ground, in the
// x-z plane pointing along +z.
void FlatArrow(Builder& b, const Color& c, bool ground) {
    const auto at = [ground](float u, float v) { return ground ? Vector3{u, 0, v} : Vector3{u, v, 0}; };
    Painted(b, c, [&] {
        // Four corners of the shaft, then three of the head. Faces are indexed from f because the
        // builder may already hold other vertices.
        const int f = b.Add(at(-0.15f, -0.5f));
        b.Add(at(-0.15f, 0.1f));
        b.Add(at(0.15f, 0.1f));
        b.Add(at(0.15f, -0.5f));
        b.Add(at(-0.4f, 0.1f));
        b.Add(at(0, 0.5f));
        b.Add(at(0.4f, 0.1f));
        // One winding makes clue marks face -z (the UI camera looks along +z) and ground
        // arrows face up.
        b.Quad(f + 3, f + 2, f + 1, f + 0);
        b.Triangle(f + 6, f + 5, f + 4);
    });
}

// The arrow mark turned to one walking direction: 0 up, 1 down, 2 right, 3 left.
void DirectionMark(Builder& b, int dir) {
    const size_t first = b.vertices.size();
    FlatArrow(b, arrowColour, false);
    // Only the arrow just added is turned. The tip (0, 0.5) goes to (0, -0.5) for 1, (0.5, 0) for
    // 2 and (-0.5, 0) for 3. These are rotations, not mirrorings, so the mark keeps facing the
    // same way.
    for (size_t i = first; i < b.vertices.size(); ++i) {
        Vector3& v = b.vertices[i];
        const Vector3 u = v;
        if (dir == 1) v = {-u.x, -u.y, 0};
        if (dir == 2) v = {u.y, -u.x, 0};
        if (dir == 3) v = {-u.y, u.x, 0};
    }
}

Piece Island(const std::string& kind, std::function<void(Builder&)> build) {
    return {kind, 0, std::move(build), "p_island_", "TreasureIsland"};
}

}  // namespace

std::vector<Piece> IslandPieces() {
    std::vector<Piece> p;
    p.push_back(Island("stones", [](Builder& b) {
        Lump(b, -0.8f, -0.6f, 0.6f, 0.6f, stoneColour);
        Lump(b, 0.7f, 0.2f, 0.5f, 0.5f, stoneColour);
        Lump(b, -0.1f, 0.9f, 0.4f, 0.4f, stoneColour);
    }));
    p.push_back(Island("palm", [](Builder& b) { Palm(b, 0, 0, 5, 0.6f, 0.2f, 6); }));
    p.push_back(Island("palms2", [](Builder& b) {
        Palm(b, -0.9f, -0.4f, 5.5f, -0.5f, 0.1f, 6);
        Palm(b, 0.9f, 0.5f, 4.2f, 0.6f, 0.3f, 5);
    }));
    p.push_back(Island("rock", [](Builder& b) { Lump(b, 0, 0, 1.8f, 3.2f, rockColour); }));
    p.push_back(Island("palms3", [](Builder& b) {
        Palm(b, -1.1f, -0.7f, 5.8f, -0.6f, -0.2f, 6);
        Palm(b, 1.0f, -0.5f, 4.6f, 0.5f, -0.3f, 5);
        Palm(b, 0, 1.0f, 3.8f, 0.1f, 0.6f, 5);
    }));
    p.push_back(Island("palmA", [](Builder& b) { Palm(b, 0, 0, 6.5f, 1.2f, 0, 7); }));
    p.push_back(Island("palmB", [](Builder& b) { Palm(b, 0, 0, 3.6f, 0, -0.5f, 5); }));
    p.push_back(Island("barrel", [](Builder& b) {
        Painted(b, wood, [&] { b.Prism({0, 0, 0}, {0, 1.3f, 0}, 0.55f, 10); });
        Painted(b, iron, [&] {
            // The hoops are 0.03 wider than the barrel so that they stand out from it, and have
            // the same ten sides.
            b.Prism({0, 0.25f, 0}, {0, 0.35f, 0}, 0.58f, 10);
            b.Prism({0, 0.95f, 0}, {0, 1.05f, 0}, 0.58f, 10);
        });
    }));
    p.push_back(Island("crate", [](Builder& b) {
        Painted(b, wood, [&] { b.Box({0, 0.6f, 0}, {0.65f, 0.6f, 0.65f}); });
        Painted(b, iron, [&] { b.Box({0, 0.6f, 0}, {0.68f, 0.08f, 0.68f}); });
    }));
    p.push_back(Island("mast", [](Builder& b) {
        Painted(b, wood, [&] {
            b.Prism({0, 0, 0}, {0.3f, 6.5f, 0.1f}, 0.18f, 6);
            b.Box({0.27f, 5.2f, 0.1f}, {1.6f, 0.08f, 0.08f});
        });
        Painted(b, cloth, [&] { b.Box({0.1f, 4.3f, 0.18f}, {1.3f, 0.8f, 0.02f}); });
    }));
    p.push_back(Island("palmC", [](Builder& b) { Palm(b, 0, 0, 4.8f, -0.9f, 0.7f, 8); }));
    // The names must keep the order of DirectionMark: 0 up is north, 1 down south, 2 right east, 3
    // left west. The function captures d by value because it runs after the loop has ended.
    for (int d = 0; d < 4; ++d) {
        static const char* const names[] = {"north", "south", "east", "west"};
        p.push_back(Island(std::string("clue_") + names[d], [d](Builder& b) { DirectionMark(b, d); }));
    }
    // The treasure's cross.
    p.push_back(Island("clue_treasure", [](Builder& b) {
        Painted(b, markColour, [&] {
            for (const float s : {1.0f, -1.0f}) {
                const int f = b.Add({-0.45f, -0.45f * s - 0.1f * s, 0});
                b.Add({0.45f - 0.1f, 0.45f * s, 0});
                b.Add({0.45f, 0.45f * s - 0.1f * s, 0});
                b.Add({-0.45f + 0.1f, -0.45f * s, 0});
                // The second bar is the first with y negated, which reverses its winding; the
                // opposite index order makes both bars face the same way.
                if (s > 0) b.Quad(f + 3, f + 2, f + 1, f + 0);
                else b.Quad(f + 0, f + 1, f + 2, f + 3);
            }
        });
    }));
    p.push_back(Island("sailor", [](Builder& b) {
        Painted(b, trousers, [&] {
            b.Box({-0.15f, 0.45f, 0}, {0.11f, 0.45f, 0.12f});
            b.Box({0.15f, 0.45f, 0}, {0.11f, 0.45f, 0.12f});
        });
        Painted(b, shirt, [&] { b.Box({0, 1.17f, 0}, {0.3f, 0.28f, 0.16f}); });
        Painted(b, skin, [&] {
            b.Box({-0.38f, 1.15f, 0}, {0.08f, 0.27f, 0.08f});
            b.Box({0.38f, 1.15f, 0}, {0.08f, 0.27f, 0.08f});
            b.Box({0, 1.6f, 0}, {0.15f, 0.15f, 0.15f});
        });
        // The nose tells which way he faces.
        Painted(b, shirt, [&] { b.Box({0, 1.6f, 0.18f}, {0.04f, 0.04f, 0.04f}); });
    }));
    p.push_back(Island("arrow", [](Builder& b) {
        const size_t first = b.vertices.size();
        FlatArrow(b, arrowColour, true);
        // Scaling about the origin keeps the arrow centred: it becomes 2.5 long and 2 wide.
        for (size_t i = first; i < b.vertices.size(); ++i) b.vertices[i] = b.vertices[i] * 2.5f;
    }));
    return p;
}
