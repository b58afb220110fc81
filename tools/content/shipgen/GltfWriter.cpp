/*
 * Turns a GenModel into glTF text by filling a tinygltf model and serialising it. Each mesh's
 * arrays are appended to one shared buffer, and each array gets a view (its bytes) and an accessor
 * (its element type and count) that the mesh's primitive refers to by index. Meshes and nodes are
 * copied in their order, so the mesh and parent indices of the GenModel hold unchanged in the
 * output.
 */
#include "GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ShipBuilder.h"
#include "platform/render/Mesh.h"

namespace {

// Converts recursively. Integers are tested before numbers in general, because is_number is true
// for both and a 1 in the extras should stay an integer; they must fit an int. Whatever matches no
// test is read as an object.
tinygltf::Value FromJson(const nlohmann::json& j) {
    if (j.is_boolean()) return tinygltf::Value(j.get<bool>());
    if (j.is_number_integer()) return tinygltf::Value(j.get<int>());
    if (j.is_number()) return tinygltf::Value(j.get<double>());
    if (j.is_string()) return tinygltf::Value(j.get<std::string>());
    if (j.is_array()) {
        tinygltf::Value::Array items;
        for (const auto& item : j) items.push_back(FromJson(item));
        return tinygltf::Value(std::move(items));
    }
    tinygltf::Value::Object members;
    for (auto it = j.begin(); it != j.end(); ++it) members[it.key()] = FromJson(it.value());
    return tinygltf::Value(std::move(members));
}

// Appends the bytes and a view of them to the buffer; returns the view's index.
int AddView(tinygltf::Model& out, const void* data, size_t bytes, int target) {
    // glTF wants accessor data aligned to its component size, four bytes for the floats and 32-bit
    // indices used here. A buffer of 10 bytes would be padded to 12 and the view start there, so
    // the offset is read after the padding and before the append.
    auto& buffer = out.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    out.bufferViews.push_back(view);
    return int(out.bufferViews.size()) - 1;
}

// The count is in elements, not floats or bytes: the 8 corners of a box make 24 floats but a VEC3
// count of 8.
int AddAccessor(tinygltf::Model& out, int view, int componentType, int type, size_t count) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    out.accessors.push_back(a);
    return int(out.accessors.size()) - 1;
}

}  // namespace

std::string WriteGltf(const GenModel& model) {
    tinygltf::Model out;
    out.asset.version = "2.0";
    out.asset.generator = "Galeborn shipgen";
    // AddView writes to buffers[0], so the buffer has to exist before the first mesh.
    out.buffers.emplace_back();
    for (const auto& mesh : model.meshes) {
        std::vector<float> positions, normals;
        for (const Vector3& v : mesh->vertices()) positions.insert(positions.end(), {-v.x, v.y, v.z});
        for (const Vector3& n : mesh->normals()) normals.insert(normals.end(), {-n.x, n.y, n.z});
        std::vector<std::uint32_t> indices;
        // The order of corners is kept: mirroring x already turns our clockwise front faces into
        // the counter-clockwise ones glTF expects.
        for (int i : mesh->triangles()) indices.push_back(std::uint32_t(i));
        const size_t count = mesh->vertices().size();
        tinygltf::Primitive p;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        const int pos = AddAccessor(out, AddView(out, positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        // glTF asks for the bounds of positions.
        const Bounds& b = mesh->bounds();
        // Negating x swaps its bounds: a mesh from x = 0.2 to 1.6 is written as -1.6 to -0.2.
        out.accessors[size_t(pos)].minValues = {-double(b.max().x), double(b.min().y), double(b.min().z)};
        out.accessors[size_t(pos)].maxValues = {-double(b.min().x), double(b.max().y), double(b.max().z)};
        p.attributes["POSITION"] = pos;
        p.attributes["NORMAL"] = AddAccessor(out, AddView(out, normals.data(), normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                             TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
        // Optional attributes are written only with one value per vertex, since the attributes of
        // a primitive must share one count.
        if (mesh->uv().size() == count) {
            std::vector<float> uv;
            for (const Vector2& t : mesh->uv()) uv.insert(uv.end(), {t.x, t.y});
            p.attributes["TEXCOORD_0"] = AddAccessor(out, AddView(out, uv.data(), uv.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                     TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
        }
        if (mesh->colors().size() == count) {
            std::vector<float> colors;
            for (const Color& c : mesh->colors()) colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
            p.attributes["COLOR_0"] = AddAccessor(out, AddView(out, colors.data(), colors.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                  TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, count);
        }
        p.indices = AddAccessor(out, AddView(out, indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
        tinygltf::Mesh m;
        m.name = mesh->name();
        m.primitives.push_back(p);
        out.meshes.push_back(m);
    }
    out.buffers[0].name = model.name;
    for (const GenNode& n : model.nodes) {
        tinygltf::Node node;
        node.name = n.name;
        node.mesh = n.mesh;
        if (!(n.position == Vector3::zero)) node.translation = {-double(n.position.x), n.position.y, n.position.z};
        // Mirroring x keeps the quaternion's x and w and negates y and z: a yaw of 90 degrees, (0,
        // 0.707, 0, 0.707), becomes (0, -0.707, 0, 0.707).
        if (!(n.rotation == Quaternion::identity))
            node.rotation = {n.rotation.x, -double(n.rotation.y), -double(n.rotation.z), n.rotation.w};
        if (!(n.scale == Vector3::one)) node.scale = {n.scale.x, n.scale.y, n.scale.z};
        // The extras must be valid JSON; parse throws otherwise, and nothing here catches it.
        if (!n.extras.empty()) node.extras = FromJson(nlohmann::json::parse(n.extras));
        out.nodes.push_back(node);
    }
    // GenNode names its parent while glTF lists children, so the links are turned round in a
    // second pass, once all the nodes exist.
    for (size_t i = 0; i < model.nodes.size(); ++i)
        if (model.nodes[i].parent >= 0) out.nodes[size_t(model.nodes[i].parent)].children.push_back(int(i));
    tinygltf::Scene scene;
    scene.name = model.name;
    // Only node 0 is listed, so it must be the root from which the other nodes descend.
    scene.nodes.push_back(0);
    out.scenes.push_back(scene);
    out.defaultScene = 0;
    std::ostringstream text;
    tinygltf::TinyGLTF writer;
    // Indented text, not binary. WriteOrCheck compares this string byte for byte, so a change of
    // formatting alone makes existing files stale.
    writer.WriteGltfSceneToStream(&out, text, true, false);
    return text.str();
}
