#pragma once
// Test helper for the town and house tests: a house template with its three piece
// templates, the shared house meshes (named by list and number, so a test can tell the
// pieces apart) and a town object with its waterfront, wall, end and church pieces.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "world/HouseGenerator.h"
#include "world/TownGenerator.h"

namespace town_fixture {

inline HouseGenerator::MeshList Meshes(const std::string& name, int count) {
    HouseGenerator::MeshList list;
    for (int i = 0; i < count; ++i) {
        auto m = std::make_shared<Mesh>();
        m->SetName(name + std::to_string(i));
        list.push_back(m);
    }
    return list;
}

// Every list with two meshes, five roofs, none of the chimney.
inline void SetMeshes() {
    HouseGenerator::basis = Meshes("base", 2);
    HouseGenerator::floor = Meshes("floor", 3);
    HouseGenerator::roof = Meshes("roof", 5);
    HouseGenerator::balcony_short = Meshes("balcony_short", 2);
    HouseGenerator::balcony_long = Meshes("balcony_long", 2);
    HouseGenerator::chimney = Meshes("chimney", 1);
    HouseGenerator::door = Meshes("door", 2);
    HouseGenerator::window = Meshes("window", 2);
    HouseGenerator::wall_long = Meshes("wall_long", 2);
    HouseGenerator::wall_short = Meshes("wall_short", 2);
}

inline GameObject* Piece(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>();
    go->SetActive(false);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// A house object with its piece templates below it.
inline HouseGenerator* MakeHouse(const char* name = "House") {
    GameObject* house = GameObject::Create(name);
    auto* g = house->AddComponent<HouseGenerator>();
    g->block = Piece("block", house);
    g->blockBase = Piece("blockBase", house);
    g->blockWall = Piece("blockWall", house);
    g->scale = 1.4f;
    return g;
}

// Every piece of a built house: its mesh's name and its world position, in building order.
struct Built {
    std::string mesh;
    Vector3 at;
    bool operator==(const Built&) const = default;
};
inline std::vector<Built> Pieces(const HouseGenerator& g) {
    std::vector<Built> out;
    if (!g.root) return out;
    const auto add = [&](Transform* t) {
        const auto& m = t->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
        out.push_back({m ? m->name() : "", t->position()});
    };
    add(g.root->transform());
    for (int i = 0; i < g.root->transform()->childCount(); ++i) add(g.root->transform()->GetChild(i));
    return out;
}
inline int Count(const std::vector<Built>& pieces, const std::string& list) {
    int n = 0;
    for (const auto& p : pieces)
        if (p.mesh.rfind(list, 0) == 0 && p.mesh.size() == list.size() + 1) ++n;
    return n;
}

// A town with three waterfront pieces, two wall pieces, two end pieces and churches.
inline TownGenerator* MakeTown(int size, int churches = 1) {
    GameObject* town = GameObject::Create("Town");
    auto* t = town->AddComponent<TownGenerator>();
    t->size = size;
    GameObject* root = GameObject::Create("root");
    root->transform()->SetParent(town->transform(), false);
    t->root = root;
    t->flag = GameObject::Create("flag");
    t->flag->transform()->SetParent(town->transform(), false);
    HouseGenerator* house = MakeHouse("block");
    house->transform()->SetParent(town->transform(), false);
    t->block = house->gameObject();
    for (int i = 0; i < 3; ++i) t->bank.emplace_back(Piece("bank", town));
    for (int i = 0; i < 2; ++i) t->wall.emplace_back(Piece("wall", town));
    for (int i = 0; i < 2; ++i) t->side.emplace_back(Piece("side", town));
    for (int i = 0; i < churches; ++i) t->church.emplace_back(Piece("church", town));
    return t;
}

}  // namespace town_fixture
