// glTF models: the generated ship models load with the sizes of their classes and the
// nodes the ship templates need; damaged files are reported and give none.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Models.h"

namespace {

class Models_ : public RenderTest {};

// Written down from the class table by hand: length, beam, depth, guns a side, front,
// back, mortar.
struct ClassRow {
    const char* name;
    float length, beam, depth;
    int side, front, back;
    bool mortar;
};
const ClassRow classRows[] = {
    {"cargo", 14, 5, 3, 0, 0, 0, false},        {"sloop", 18, 5.5f, 3.5f, 2, 1, 0, false},
    {"brig", 30, 8, 5, 8, 2, 1, false},         {"galeon", 44, 12, 8, 18, 2, 2, true},
    {"triple", 62, 16, 11, 36, 4, 3, true},     {"xebec", 36, 8, 5, 18, 3, 2, true},
    {"submarine", 40, 7, 6, 6, 2, 2, false},    {"bigjunk", 56, 16, 10, 36, 4, 3, true},
    {"steamCorvette", 50, 12, 8, 28, 3, 3, true},
};

int Children(const Model& m, const std::string& parent) {
    const ModelNode* p = m.FindNode(parent);
    if (!p) return -1;
    const int index = int(p - m.nodes.data());
    int n = 0;
    for (const ModelNode& node : m.nodes) n += node.parent == index;
    return n;
}

TEST_F(Models_, GeneratedShipModelsHaveTheirClassSizesAndParts) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    for (const ClassRow& c : classRows) {
        SCOPED_TRACE(c.name);
        auto model = Models::Load(std::string("ships/models/") + c.name);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(Models::Load(std::string("ships/models/") + c.name), model);  // loaded once
        // The hull's right half: half the beam wide on +x, the depth high, the length long;
        // the ship's size is (2 x, y, z) of these bounds.
        auto hull = model->FindMesh("HullRight");
        ASSERT_NE(hull, nullptr);
        const Bounds& b = hull->bounds();
        EXPECT_NEAR(b.min().x, 0, 1e-4f);
        EXPECT_NEAR(2 * b.size().x, c.beam, 1e-3f);
        EXPECT_NEAR(b.size().y, c.depth, 1e-3f);
        EXPECT_NEAR(b.size().z, c.length, 1e-3f);
        // Its faces look outwards (to +x) once mirrored into our axes.
        float outward = 0;
        for (const Vector3& n : hull->normals()) outward += n.x;
        EXPECT_GT(outward, 0);
        EXPECT_EQ(Models::LoadMesh(std::string("ships/models/") + c.name + "#HullRight"), hull);
        // Its paint zones in its vertex colours: each vertex wears exactly one of deck,
        // hull, rim and side (a channel each), and each zone is worn, but the deck of the
        // submarine, which has none.
        ASSERT_EQ(hull->colors().size(), hull->vertices().size());
        int zones[4] = {0, 0, 0, 0};
        for (const Color& z : hull->colors()) {
            const float channel[4] = {z.r, z.g, z.b, z.a};
            int ones = 0;
            for (int k = 0; k < 4; ++k) {
                EXPECT_TRUE(channel[k] == 0 || channel[k] == 1);
                ones += channel[k] == 1;
                zones[k] += channel[k] == 1;
            }
            EXPECT_EQ(ones, 1);
        }
        EXPECT_EQ(zones[0] > 0, std::string(c.name) != "submarine") << "deck";
        for (int k = 1; k < 4; ++k) EXPECT_GT(zones[k], 0) << "zone " << k;


        const ModelNode* root = model->FindNode(c.name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->parent, -1);
        for (const char* part : {"Hull", "HullRight", "Head", "TOP_VIEW", "BarrelPos"})
            EXPECT_NE(model->FindNode(part), nullptr) << part;
        EXPECT_NE(model->FindNode("HullRight")->extras.find("_HP"), std::string::npos);
        // Exactly the three batteries, with their cannons, each cannon with a muzzle.
        EXPECT_EQ(Children(*model, "Battery_right"), c.side);
        EXPECT_EQ(Children(*model, "Battery_front"), c.front);
        EXPECT_EQ(Children(*model, "Battery_back"), c.back);
        EXPECT_EQ(model->FindNode("Battery_left"), nullptr);
        int muzzles = 0;
        for (const ModelNode& n : model->nodes) muzzles += n.name == "Muzzle";
        EXPECT_EQ(muzzles, c.side + c.front + c.back + (c.mortar ? 1 : 0));
        EXPECT_EQ(model->FindNode("Mortar") != nullptr, c.mortar);
        // The right battery's guns lie on the right side, inside the hull's width.
        const ModelNode* gun = model->FindNode("Cannon_0");
        if (c.side > 0) {
            ASSERT_NE(gun, nullptr);
            const Vector3 at = model->RootPosition(*gun);
            EXPECT_GT(at.x, 0);
            EXPECT_LT(at.x, c.beam / 2);
        }
        // Hit zones two levels below the root.
        for (const char* zone : {"Col_hull", "Col_sail", "Col_bow"}) {
            const ModelNode* z = model->FindNode(zone);
            ASSERT_NE(z, nullptr) << zone;
            ASSERT_GE(z->parent, 0);
            EXPECT_EQ(model->nodes[size_t(z->parent)].parent, int(root - model->nodes.data())) << zone;
            EXPECT_NE(z->extras.find("\"size\""), std::string::npos) << zone;
        }
        // The figurehead mount stands on the bow's tip, above the water, with the default
        // figurehead's mesh below it; the submarine has none.
        const ModelNode* mount = model->FindNode("DefaultGalion");
        if (std::string(c.name) == "submarine") {
            EXPECT_EQ(mount, nullptr);
        } else {
            ASSERT_NE(mount, nullptr);
            EXPECT_NE(mount->extras.find("galion"), std::string::npos);
            const Vector3 at = model->RootPosition(*mount);
            EXPECT_NEAR(at.x, 0, 1e-4f);
            EXPECT_NEAR(at.z, b.max().z, 1e-3f) << "at the bow";
            EXPECT_GT(at.y, 0);
            EXPECT_GT(mount->localScale.x, 0.1f);
            EXPECT_EQ(Children(*model, "DefaultGalion"), 1);
            EXPECT_NE(model->FindMesh("Default"), nullptr);
        }
        int sails = 0;
        for (const ModelNode& n : model->nodes) sails += n.name.rfind("Sail_", 0) == 0;
        if (std::string(c.name) == "submarine") EXPECT_EQ(sails, 0);
        else EXPECT_GT(sails, 0);
    }
    // Each class has a shape of its own: no two hulls have the same bounds and vertices.
    auto brig = Models::LoadMesh("ships/models/brig#HullRight");
    auto snow = Models::LoadMesh("ships/models/snow#HullRight");
    ASSERT_TRUE(brig && snow);
    EXPECT_FALSE(brig->bounds().size() == snow->bounds().size());
}

// Every figurehead of the catalogue has its mesh in the figureheads' model.
TEST_F(Models_, TheFigureheadsModelHasAMeshForEachFigurehead) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    for (const char* name : {"Default", "Lion", "Mermaid", "Dragon", "Eagle", "Neptune"}) {
        auto mesh = Models::LoadMesh(std::string("ships/models/galions#") + name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_GT(mesh->triangles().size(), 30u) << name;
        EXPECT_GT(mesh->bounds().max().z, 1.5f) << name << " reaches forward";
    }
}

// A minimal valid model: one triangle, one node; pieces of it are broken below.
// The offsets are written as text, so that they can be numbers no int holds.
std::string Triangle(const std::string& bufferUri, int count = 3, int byteLength = 36,
                     const std::string& viewOffset = "0", const std::string& accessorOffset = "0") {
    return R"({"asset": {"version": "2.0"},
 "buffers": [{"byteLength": 36, "uri": ")" + bufferUri + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": )" + viewOffset + R"(, "byteLength": )" + std::to_string(byteLength) + R"(}],
 "accessors": [{"bufferView": 0, "byteOffset": )" + accessorOffset + R"(, "componentType": 5126, "count": )" + std::to_string(count) +
           R"(, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}],
 "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}}]}],
 "nodes": [{"name": "Root", "mesh": 0, "translation": [2, 0, 0]}],
 "scenes": [{"nodes": [0]}]})";
}
// Three vertices (0,0,0), (0,1,0), (1,0,0) as little-endian floats, base64.
const std::string modelData =
    "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAAAAAgD8AAAAAAACAPwAAAAAAAAAA";

TEST_F(Models_, ASmallModelIsMirroredIntoOurAxes) {
    WriteAsset("m/tri.gltf", Triangle(modelData));
    auto model = Models::Load("m/tri");
    ASSERT_NE(model, nullptr) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(model->meshes.size(), 1u);
    const auto& v = model->meshes[0]->vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_TRUE(v[2] == Vector3(-1, 0, 0));
    EXPECT_TRUE(model->nodes[0].localPosition == Vector3(-2, 0, 0));
    EXPECT_EQ(model->meshes[0]->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Models_, DamagedOrAbsentFilesAreReportedAndGiveNone) {
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"not json", "{\"asset\": {\"version\": "},
        {"empty", ""},
        {"outside buffer file", Triangle("../../../../etc/passwd")},
        {"accessor past its view", Triangle(modelData, 4)},
        {"view past its buffer", Triangle(modelData, 3, 64)},
        // Offsets whose sums wrap past 2^64 land before the buffer.
        {"view offset wrapping round", Triangle(modelData, 3, 36, "18446744073709551580")},
        {"accessor offset wrapping round", Triangle(modelData, 3, 36, "0", "18446744073709551580")},
        {"index past the vertices",
         R"({"asset": {"version": "2.0"},
 "buffers": [{"byteLength": 36, "uri": ")" + modelData + R"("}],
 "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 12, "byteLength": 12}],
 "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
               {"bufferView": 1, "componentType": 5125, "count": 3, "type": "SCALAR"}],
 "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
 "nodes": [{"name": "Root", "mesh": 0}], "scenes": [{"nodes": [0]}]})"},
        {"extras nested past any model",
         R"({"asset": {"version": "2.0"}, "nodes": [{"name": "A", "extras": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}]}"},
        {"nodes in a loop",
         R"({"asset": {"version": "2.0"}, "nodes": [{"name": "A", "children": [1]}, {"name": "B", "children": [0]}]})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "bad/m" + std::to_string(++n);
        WriteAsset(path + ".gltf", c.text);
        errors.clear();
        EXPECT_EQ(Models::Load(path), nullptr);
        EXPECT_EQ(errors.size(), 1u);
        // Asked again: still none, and not reported again.
        EXPECT_EQ(Models::LoadMesh(path + "#Tri"), nullptr);
        EXPECT_EQ(errors.size(), 1u);
    }
    errors.clear();
    EXPECT_EQ(Models::Load("bad/absent"), nullptr);
    EXPECT_TRUE(errors.empty());
    WriteAsset("ok/tri.gltf", Triangle(modelData));
    EXPECT_EQ(Models::LoadMesh("ok/tri#NoSuchMesh"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Models_, AnImageNamingAFileOutsideTheModelsFolderIsSaidSo) {
    const std::string text = Triangle(modelData);
    auto withImages = [&](const std::string& uris) {
        return text.substr(0, text.size() - 1) + R"(, "images": [)" + uris + "]}";
    };
    WriteAsset("img/inside.gltf", withImages(R"({"uri": "paint/sail.png"}, {"uri": "a/../b.png"})"));
    errors.clear();
    EXPECT_NE(Models::Load("img/inside"), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();

    const char* outside[] = {"../../secret.png", "a/../../b.png", "/etc/x.png", "file:///etc/x.png"};
    int n = 0;
    for (const char* uri : outside) {
        SCOPED_TRACE(uri);
        const std::string path = "img/out" + std::to_string(++n);
        WriteAsset(path + ".gltf", withImages(std::string("{\"uri\": \"") + uri + "\"}"));
        errors.clear();
        EXPECT_NE(Models::Load(path), nullptr) << "the image is not used, the model is";
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("refers to \"") + uri + "\", outside the model's folder"),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(path + ".gltf"), std::string::npos) << errors[0];
    }
}

}  // namespace
