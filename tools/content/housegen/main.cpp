// housegen: writes the pieces of the generated places, one glTF model a piece: under
// House/ the house pieces of the town generator, named "p_house_<list>_<i>.gltf" (the
// lists the house generator loads), and the town's waterfront, wall, end and church pieces
// "p_town_<kind>_<i>.gltf"; under TreasureIsland/ the treasure island's obstacles, clue
// marks, sailor and path arrow (see IslandPieces.cpp). Or it checks that the pieces there
// are what it would write.
//
//     housegen [--out DIR]           writes every piece into DIR (by default assets)
//     housegen [--out DIR] --check   exit status 1 and the stale files named when any
//                                    differs from what would be written
//
// A house is 7 wide (x) and 10 deep (z) at scale 1; a piece faces its local +z (the
// generator turns it onto its facade), stands on y = 0 and is made of boxes and prisms
// from the few numbers of its row below.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Builder.h"
#include "GeneratorArgs.h"
#include "GltfWriter.h"
#include "IslandPieces.h"
#include "ModelFiles.h"
#include "ShipBuilder.h"
#include "platform/math/Quaternion.h"

namespace {

// A pitched roof over the house: ridge height h along z (alongZ) or x, eaves overhang o.
void Gable(Builder& b, float h, float o, bool alongZ) {
    const float hx = 3.5f + o, hz = 5 + o;
    const int f = static_cast<int>(b.vertices.size());
    if (alongZ) {
        for (const Vector3& v : {Vector3{-hx, 0, -hz}, Vector3{hx, 0, -hz}, Vector3{0, h, -hz}, Vector3{-hx, 0, hz},
                                 Vector3{hx, 0, hz}, Vector3{0, h, hz}})
            b.Add(v);
        b.Quad(f + 0, f + 2, f + 5, f + 3);  // left slope
        b.Quad(f + 4, f + 5, f + 2, f + 1);  // right slope
    } else {
        for (const Vector3& v : {Vector3{-hx, 0, -hz}, Vector3{-hx, 0, hz}, Vector3{-hx, h, 0}, Vector3{hx, 0, -hz},
                                 Vector3{hx, 0, hz}, Vector3{hx, h, 0}})
            b.Add(v);
        b.Quad(f + 3, f + 5, f + 2, f + 0);  // back slope
        b.Quad(f + 1, f + 2, f + 5, f + 4);  // front slope
    }
    b.Triangle(f + 0, f + 1, f + 2);
    b.Triangle(f + 3, f + 5, f + 4);
}

// A pyramid roof of height h.
void Hip(Builder& b, float h) {
    const int f = static_cast<int>(b.vertices.size());
    for (const Vector3& v : {Vector3{-3.8f, 0, -5.3f}, Vector3{3.8f, 0, -5.3f}, Vector3{3.8f, 0, 5.3f},
                             Vector3{-3.8f, 0, 5.3f}, Vector3{0, h, 0}})
        b.Add(v);
    b.Triangle(f + 0, f + 4, f + 1);
    b.Triangle(f + 1, f + 4, f + 2);
    b.Triangle(f + 2, f + 4, f + 3);
    b.Triangle(f + 3, f + 4, f + 0);
}

// A facade opening (door or window): a frame of width w and height h, set out by d.
void Opening(Builder& b, float w, float h, float d, bool sill) {
    b.Box({0, h / 2, d / 2}, {w / 2, h / 2, d / 2});
    if (sill) b.Box({0, 0.05f, d}, {w / 2 + 0.1f, 0.05f, d / 2});
}

// A balcony along a facade of half width hw: its slab, posts and rail.
void Balcony(Builder& b, float hw) {
    b.Box({0, 0.1f, 0.5f}, {hw, 0.1f, 0.5f});
    for (float x = -hw; x <= hw + 1e-3f; x += hw / 2) b.Box({x, 0.5f, 0.95f}, {0.05f, 0.4f, 0.05f});
    b.Box({0, 0.95f, 0.95f}, {hw, 0.05f, 0.05f});
}

std::vector<Piece> Pieces() {
    std::vector<Piece> p;
    // The ground floor, 3.5 high, with a plinth; the upper floors' wall rings, 3 high,
    // with a cornice of one of three depths.
    p.push_back({"base", 0, [](Builder& b) { b.Box({0, 1.75f, 0}, {3.5f, 1.75f, 5}); }});
    p.push_back({"base", 1, [](Builder& b) {
                     b.Box({0, 1.75f, 0}, {3.5f, 1.75f, 5});
                     b.Box({0, 0.25f, 0}, {3.7f, 0.25f, 5.2f});
                 }});
    for (int i = 0; i < 3; ++i) {
        const float cornice = 0.1f + 0.1f * static_cast<float>(i);
        p.push_back({"floor", i, [cornice](Builder& b) {
                         b.Box({0, 1.5f, 0}, {3.5f, 1.5f, 5});
                         b.Box({0, 2.9f, 0}, {3.5f + cornice, 0.1f, 5 + cornice});
                     }});
    }
    // Roofs: the first three fit a house of one floor.
    p.push_back({"roof", 0, [](Builder& b) { Gable(b, 2.2f, 0.3f, true); }});
    p.push_back({"roof", 1, [](Builder& b) { Gable(b, 1.8f, 0.3f, false); }});
    p.push_back({"roof", 2, [](Builder& b) { Hip(b, 2.0f); }});
    p.push_back({"roof", 3, [](Builder& b) { Gable(b, 3.0f, 0.4f, true); }});
    p.push_back({"roof", 4, [](Builder& b) { Hip(b, 3.2f); }});
    p.push_back({"balcony_short", 0, [](Builder& b) { Balcony(b, 2.5f); }});
    p.push_back({"balcony_long", 0, [](Builder& b) { Balcony(b, 4.2f); }});
    p.push_back({"chimney", 0, [](Builder& b) { b.Box({0, 0.75f, 0}, {0.3f, 0.75f, 0.3f}); }});
    p.push_back({"door", 0, [](Builder& b) { Opening(b, 1.1f, 2.2f, 0.12f, false); }});
    p.push_back({"door", 1, [](Builder& b) { Opening(b, 1.4f, 2.4f, 0.12f, false); }});
    p.push_back({"window", 0, [](Builder& b) { Opening(b, 0.9f, 1.2f, 0.1f, true); }});
    p.push_back({"window", 1, [](Builder& b) { Opening(b, 0.8f, 1.4f, 0.1f, true); }});
    p.push_back({"wall_long", 0, [](Builder& b) { b.Box({0, 1.5f, 0.03f}, {4.8f, 1.4f, 0.03f}); }});
    p.push_back({"wall_short", 0, [](Builder& b) { b.Box({0, 1.5f, 0.03f}, {3.3f, 1.4f, 0.03f}); }});

    // The town's pieces, 30 wide along x, their tops at y = 0 and reaching 30 toward +z
    // (the sea): the quay (with bollards or steps), the terrace walls of the rows behind
    // it, the two sloping ends of the waterfront and the church.
    const auto quay = [](Builder& b, int bollards, bool steps) {
        b.Box({0, -5, 15}, {15, 5, 15});
        for (int i = 0; i < bollards; ++i) b.Box({-10 + 10 * static_cast<float>(i), 0.4f, 29}, {0.4f, 0.4f, 0.4f});
        if (steps) b.Box({0, -3, 31}, {4, 2, 1.5f});
    };
    p.push_back({"bank", 0, [quay](Builder& b) { quay(b, 3, false); }, "p_town_"});
    p.push_back({"bank", 1, [quay](Builder& b) { quay(b, 2, true); }, "p_town_"});
    p.push_back({"bank", 2, [quay](Builder& b) { quay(b, 0, true); }, "p_town_"});
    p.push_back({"wall", 0, [](Builder& b) { b.Box({0, -3, 15}, {15, 3, 15}); }, "p_town_"});
    p.push_back({"wall", 1, [](Builder& b) {
                     b.Box({0, -3, 15}, {15, 3, 15});
                     b.Box({0, 0.5f, 29.5f}, {15, 0.5f, 0.5f});
                 }, "p_town_"});
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? -1.0f : 1.0f;
        p.push_back({"side", i, [s](Builder& b) {
                         b.Box({0, -6, 15}, {15, 4, 15});
                         b.Box({s * 7, -1.5f, 15}, {8, 1.5f, 14});
                     }, "p_town_"});
    }
    p.push_back({"church", 0, [](Builder& b) {
                     b.Box({0, 4, 6}, {6, 4, 9});
                     b.Box({0, 8, -2}, {2.5f, 8, 2.5f});
                 }, "p_town_"});
    for (Piece& piece : IslandPieces()) p.push_back(std::move(piece));
    return p;
}

std::string Write(const Piece& piece) {
    Builder b;
    piece.build(b);
    const std::string name = piece.Name();
    GenModel model;
    model.name = name;
    model.meshes.push_back(b.Finish(name));
    GenNode node;
    node.name = name;
    node.rotation = Quaternion::identity;
    node.mesh = 0;
    model.nodes.push_back(node);
    return WriteGltf(model);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<GeneratorArgs> args = ParseGeneratorArgs(argc, argv, "housegen", "");
    if (!args) return 2;
    const bool check = args->check;
    const std::filesystem::path& dir = args->out;
    int stale = 0;
    const std::vector<Piece> pieces = Pieces();
    for (const Piece& piece : pieces) {
        if (!WriteOrCheck("housegen", check, dir / piece.folder, piece.Name() + ".gltf", Write(piece))) {
            if (!check) return 1;
            ++stale;
        }
    }
    if (check && stale == 0) std::cout << "housegen: " << pieces.size() << " pieces are current\n";
    return stale ? 1 : 0;
}
