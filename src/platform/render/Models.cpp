/*
 * Turns glTF text into shared Model values and remembers the result for each file found. Load
 * looks up the requested path, then the resolved file, and calls LoadFile only when both miss.
 * LoadFile limits size and nesting before tinygltf parses the text, then Convert builds the meshes
 * through ConvertMesh and puts the nodes in order. Accessor data is reached through Elements,
 * which checks the ranges before a byte is read. A failure travels back as a null result with its
 * reason in `problem`, which Load joins to the model's path and logs. LoadMesh picks one mesh out
 * of a loaded model.
 */
#include "platform/render/Models.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/text/JsonDepth.h"

namespace {

// A model is a few ships' worth of geometry; anything much larger is not one of ours.
constexpr std::uintmax_t maxFileBytes = 64u * 1024 * 1024;
// Applied to one accessor at a time: 4194304 elements for an attribute. ReadIndices allows three
// times as many, 12582912, since each triangle takes three indices.
constexpr size_t maxElements = 4u * 1024 * 1024;
// Arrays and objects nested deeper than this refuse the file; our models nest a few levels.
constexpr size_t maxJsonDepth = 128;

// Keyed by the resolved file, so different resource paths that lead to one file share its model. A
// null value stands for a file that was found but refused. The map is made on first use and never
// destroyed, so no destructor of it runs at process exit.
std::unordered_map<std::string, std::shared_ptr<const Model>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<const Model>>();
    return *cache;
}

// Buffers and images must be embedded: nothing outside the file is opened.
bool RefuseExists(const std::string&, void*) { return false; }
std::string KeepPath(const std::string& path, void*) { return path; }
// The message is appended, so whatever the loader has already gathered in `err` is kept; LoadFile
// puts the whole string into `problem`.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to the outside file '" + path + "'";
    return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writes nothing";
    return false;
}
// Images are not ours to decode; materials keep only their names.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*) {
    // True tells the loader that the image is dealt with. False would count as a failed image and
    // could refuse a model whose geometry is fine.
    return true;
}

// Whether an image's file name leaves the model's folder: an absolute path, one with a
// scheme ("file:") or one whose ".." segments climb above the folder.
bool LeavesFolder(const std::string& uri) {
    // An image stored in a buffer view has no file name, so there is nothing to leave the folder
    // with.
    if (uri.empty()) return false;
    // The colon test also catches "data:" addresses, which is why ReportOutsideImages sorts those
    // out before it calls this.
    if (uri[0] == '/' || uri[0] == '\\' || uri.find(':') != std::string::npos) return true;
    // `depth` counts the folders entered below the model's own. "a/../b.png" goes 1, 0, 1 and
    // stays inside; "a/../../b.png" goes 1, 0, -1 and leaves at the second "..". The test runs at
    // each step, so a path that climbs out and comes back in is still reported.
    int depth = 0;
    size_t begin = 0;
    while (begin <= uri.size()) {
        size_t end = uri.find_first_of("/\\", begin);
        if (end == std::string::npos) end = uri.size();
        const std::string_view part(uri.data() + begin, end - begin);
        if (part == "..") {
            if (--depth < 0) return true;
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        // The last segment ends at uri.size(), which makes `begin` one more than that and ends the
        // loop. A name with a trailing slash gets one more, empty segment, which leaves the depth
        // alone.
        begin = end + 1;
    }
    return false;
}

// Images are never opened (nothing outside the file is); one that names a file outside the
// model's folder is said so, since it cannot be the model's own.
void ReportOutsideImages(const tinygltf::Model& m, const std::string& name) {
    // This only logs: a model with such an image still loads with its geometry and nodes.
    for (size_t i = 0; i < m.images.size(); ++i) {
        const std::string& uri = m.images[i].uri;
        if (uri.rfind("data:", 0) == 0 || !LeavesFolder(uri)) continue;
        Log::Error("Model '" + name + "': image " + std::to_string(i) + " refers to \"" + uri +
                   "\", outside the model's folder; not used");
    }
}

// Where the elements of accessor `index` begin and how far apart they lie, once its view
// and buffer are known to hold `count` elements of `element` bytes; none (the reason in
// `problem`) otherwise.
const unsigned char* Elements(const tinygltf::Model& m, const tinygltf::Accessor& a, int index,
                              std::uint64_t element, std::uint64_t& stride, std::string& problem) {
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) {
        problem = "accessor " + std::to_string(index) + " has no usable buffer view";
        return nullptr;
    }
    const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
    if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) {
        problem = "buffer view " + std::to_string(a.bufferView) + " has no buffer";
        return nullptr;
    }
    const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
    // A stride of 0 in the file means tightly packed elements, so three floats lie 12 bytes apart.
    // As `element` is at least 1 here, the stride is never 0 when it divides below.
    stride = v.byteStride ? v.byteStride : element;
    // Every offset and length comes from the file: each is compared with what is left,
    // never added first, so that no sum can wrap round past 2^64.
    const std::uint64_t size = data.size();
    // The checks build on each other: `size - v.byteOffset` is computed only once the offset is
    // known to fit, and `left` is a real remainder only when the start fits too. Reordering them
    // would let an unsigned subtraction wrap to a huge value.
    const bool viewFits = v.byteOffset <= size && v.byteLength <= size - v.byteOffset;
    const bool startFits = viewFits && a.byteOffset <= v.byteLength;
    const std::uint64_t left = startFits ? v.byteLength - a.byteOffset : 0;
    // The elements reach (count - 1) * stride + element bytes from their start.
    const bool elementsFit = a.count == 0 || (element <= left && (a.count - 1) <= (left - element) / stride);
    // A stride shorter than an element would make neighbours overlap, and it is reported with the
    // same message as an overrun.
    if (stride < element || !startFits || !elementsFit) {
        problem = "accessor " + std::to_string(index) + " overruns its buffer";
        return nullptr;
    }
    return data.data() + v.byteOffset + a.byteOffset;
}

// Index -1 is what ConvertMesh passes for an absent attribute, so a primitive without POSITION is
// refused here. The pointer returned points into `m` and holds only while its accessors stay as
// they are.
const tinygltf::Accessor* FindAccessor(const tinygltf::Model& m, int index, std::string& problem) {
    if (index >= 0 && size_t(index) < m.accessors.size()) return &m.accessors[size_t(index)];
    problem = "an accessor index is out of range";
    return nullptr;
}

// The floats of an accessor of `components` floats per element.
bool ReadFloats(const tinygltf::Model& m, int index, int type, int components,
                std::vector<float>& out, std::string& problem) {
    const tinygltf::Accessor* a = FindAccessor(m, index, problem);
    if (!a) return false;
    // The count is limited before anything is sized by it. A sparse accessor is refused because
    // its replacement values lie in other views, which this plain copy would miss.
    if (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a->type != type ||
        a->sparse.isSparse || a->count > maxElements) {
        problem = "accessor " + std::to_string(index) + " is not of plain floats of the expected type";
        return false;
    }
    const std::uint64_t element = std::uint64_t(components) * sizeof(float);
    std::uint64_t stride = 0;
    const unsigned char* base = Elements(m, *a, index, element, stride, problem);
    if (!base) return false;
    out.resize(a->count * size_t(components));
    // Elements may be interleaved with other attributes, so each is copied from its own stride
    // into a tightly packed list. memcpy also serves when the file's bytes are not aligned for a
    // float.
    for (size_t i = 0; i < a->count; ++i) {
        std::memcpy(&out[i * size_t(components)], base + i * stride, size_t(element));
    }
    return true;
}

// Widens indices of 1, 2 or 4 bytes to int. `size` stays 0 for any other component type, and the
// test after the switch refuses it.
bool ReadIndices(const tinygltf::Model& m, int index, std::vector<int>& out, std::string& problem) {
    const tinygltf::Accessor* a = FindAccessor(m, index, problem);
    if (!a) return false;
    int size = 0;
    switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
        default: break;
    }
    if (!size || a->type != TINYGLTF_TYPE_SCALAR || a->sparse.isSparse || a->count > 3 * maxElements) {
        problem = "index accessor " + std::to_string(index) + " is not a plain list of indices";
        return false;
    }
    std::uint64_t stride = 0;
    const unsigned char* base = Elements(m, *a, index, std::uint64_t(size), stride, problem);
    if (!base) return false;
    out.resize(a->count);
    for (size_t i = 0; i < a->count; ++i) {
        const unsigned char* p = base + i * stride;
        // Bytes are put together lowest first, as glTF stores them, whatever the machine's own
        // order or the address's alignment: 0x34, 0x12 gives 0x1234, which is 4660.
        std::uint32_t value = p[0];
        if (size >= 2) value |= std::uint32_t(p[1]) << 8;
        if (size == 4) value |= (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
        // Larger values would turn negative as int. Refusing them here lets ConvertMesh convert
        // each index to size_t for its range test without meeting a negative one.
        if (value > std::uint32_t(INT32_MAX)) {
            problem = "index accessor " + std::to_string(index) + " holds an index too large";
            return false;
        }
        out[i] = int(value);
    }
    return true;
}

// One glTF mesh as one of ours: its primitives (triangle lists) are the sub-meshes.
std::shared_ptr<Mesh> ConvertMesh(const tinygltf::Model& m, const tinygltf::Mesh& source,
                                  std::string& problem) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::vector<int>> lists;
    // These start true and are cleared by the first primitive that lacks the attribute. That
    // primitive adds vertices but no matching entries, so the shared list no longer lines up with
    // the vertices and is dropped at the end.
    bool withNormals = true, withUv = true, withColors = true;
    for (const tinygltf::Primitive& p : source.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) {
            problem = "mesh '" + source.name + "' has a primitive that is not a triangle list";
            return nullptr;
        }
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> positions, n, t, c;
        if (!ReadFloats(m, attribute("POSITION"), TINYGLTF_TYPE_VEC3, 3, positions, problem)) {
            problem = "mesh '" + source.name + "': " + problem;
            return nullptr;
        }
        // This primitive's vertex count, against which its other attributes are measured. `first`
        // is where its vertices start in the list shared by all primitives, and it must be read
        // before they are appended.
        const size_t count = positions.size() / 3;
        const size_t first = vertices.size();
        if (attribute("NORMAL") < 0) withNormals = false;
        else if (!ReadFloats(m, attribute("NORMAL"), TINYGLTF_TYPE_VEC3, 3, n, problem) ||
                 n.size() != count * 3) {
            problem = "mesh '" + source.name + "': bad normals " + problem;
            return nullptr;
        }
        if (attribute("TEXCOORD_0") < 0) withUv = false;
        else if (!ReadFloats(m, attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, 2, t, problem) ||
                 t.size() != count * 2) {
            problem = "mesh '" + source.name + "': bad texture coordinates " + problem;
            return nullptr;
        }
        if (attribute("COLOR_0") < 0) withColors = false;
        else if (!ReadFloats(m, attribute("COLOR_0"), TINYGLTF_TYPE_VEC4, 4, c, problem) ||
                 c.size() != count * 4) {
            problem = "mesh '" + source.name + "': bad colours (RGBA floats expected) " + problem;
            return nullptr;
        }
        for (size_t i = 0; i < count; ++i) {
            vertices.push_back({-positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]});
            if (!n.empty()) normals.push_back({-n[3 * i], n[3 * i + 1], n[3 * i + 2]});
            if (!t.empty()) uv.push_back({t[2 * i], t[2 * i + 1]});
            if (!c.empty()) colors.push_back({c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]});
        }
        std::vector<int> indices;
        if (p.indices >= 0) {
            if (!ReadIndices(m, p.indices, indices, problem)) {
                problem = "mesh '" + source.name + "': " + problem;
                return nullptr;
            }
        } else {
            // A primitive without indices uses its vertices in file order, three to a triangle,
            // and then goes through the same checks as an indexed one.
            for (size_t i = 0; i < count; ++i) indices.push_back(int(i));
        }
        if (indices.size() % 3) {
            problem = "mesh '" + source.name + "': the indices are not whole triangles";
            return nullptr;
        }
        // The file counts indices from the start of each primitive, so the range test comes before
        // the shift. If the first primitive has 24 vertices, index 5 of the second becomes 29 in
        // the joined list.
        for (int& index : indices) {
            if (size_t(index) >= count) {
                problem = "mesh '" + source.name + "': an index lies past the vertices";
                return nullptr;
            }
            index += int(first);
        }
        lists.push_back(std::move(indices));
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(source.name);
    mesh->SetVertices(std::move(vertices));
    // An attribute is kept only when every primitive has it.
    if (withNormals) mesh->SetNormals(std::move(normals));
    if (withUv) mesh->SetUv(std::move(uv));
    if (withColors) mesh->SetColors(std::move(colors));
    // A mesh without primitives still gets one sub-mesh, though no triangles are set for it.
    mesh->SetSubMeshCount(int(std::max<size_t>(lists.size(), 1)));
    for (size_t i = 0; i < lists.size(); ++i) mesh->SetTriangles(std::move(lists[i]), int(i));
    mesh->RecalculateBounds();
    return mesh;
}

// Builds the meshes first, so that the node loop can check mesh numbers against the finished list.
// One bad mesh or node refuses the whole model; a half-built one is dropped on return.
std::shared_ptr<const Model> Convert(const tinygltf::Model& m, const std::string& name,
                                     std::string& problem) {
    auto model = std::make_shared<Model>();
    model->name = name;
    for (const tinygltf::Mesh& source : m.meshes) {
        auto mesh = ConvertMesh(m, source, problem);
        if (!mesh) return nullptr;
        model->meshes.push_back(std::move(mesh));
    }
    // Parents from the children lists; a node with two parents or a loop is refused.
    const size_t count = m.nodes.size();
    // glTF nodes list their children, while ModelNode stores its parent. An entry other than -1
    // means the node is already claimed, so a child listed twice by the same node is refused as
    // well.
    std::vector<int> parent(count, -1);
    for (size_t i = 0; i < count; ++i) {
        for (int child : m.nodes[i].children) {
            if (child < 0 || size_t(child) >= count || parent[size_t(child)] != -1 ||
                size_t(child) == i) {
                problem = "node " + std::to_string(i) + " has a bad or shared child";
                return nullptr;
            }
            parent[size_t(child)] = int(i);
        }
    }
    // Parents first: roots, then the children of each node in turn.
    std::vector<int> order, newIndex(count, -1);
    for (size_t i = 0; i < count; ++i)
        if (parent[i] < 0) order.push_back(int(i));
    // `order` grows while it is walked, level by level. As each node has at most one parent, it is
    // added at most once and the walk ends even when the file holds a loop.
    for (size_t k = 0; k < order.size(); ++k) {
        for (int child : m.nodes[size_t(order[k])].children) order.push_back(child);
    }
    // Nodes in a loop all have a parent, so no root leads to them. With 0 and 1 as each other's
    // child, `order` stays empty and 0 differs from 2.
    if (order.size() != count) {
        problem = "the nodes' children form a loop";
        return nullptr;
    }
    // Maps file numbers to places in model->nodes. If node 2 is the root with children 0 and 1,
    // `order` is 2, 0, 1 and newIndex is 1, 2, 0, so node 0 gets newIndex[2] = 0 as its parent.
    for (size_t k = 0; k < count; ++k) newIndex[size_t(order[k])] = int(k);
    for (int i : order) {
        const tinygltf::Node& n = m.nodes[size_t(i)];
        if (!n.matrix.empty()) {
            problem = "node '" + n.name + "' is placed by a matrix; translation, rotation and scale are expected";
            return nullptr;
        }
        if (n.mesh >= int(model->meshes.size())) {
            problem = "node '" + n.name + "' names a mesh that does not exist";
            return nullptr;
        }
        ModelNode node;
        node.name = n.name;
        node.parent = parent[size_t(i)] < 0 ? -1 : newIndex[size_t(parent[size_t(i)])];
        // A part the file leaves out arrives as an empty list, and the default of ModelNode then
        // stands.
        if (n.translation.size() == 3)
            node.localPosition = {-float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
        if (n.rotation.size() == 4)
            node.localRotation = Quaternion(float(n.rotation[0]), -float(n.rotation[1]),
                                            -float(n.rotation[2]), float(n.rotation[3]));
        // Scale is taken as it is: stretching along the axes and mirroring x give the same result
        // in either order.
        if (n.scale.size() == 3)
            node.localScale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
        node.mesh = n.mesh;
        node.extras = n.extras_json_string;
        model->nodes.push_back(std::move(node));
    }
    return model;
}

// Reads and converts one file without touching the caches. The limits on size and depth must come
// before the parser, because they bound the work and the recursion it can be made to do.
std::shared_ptr<const Model> LoadFile(const std::filesystem::path& file, const std::string& name,
                                      std::string& problem) {
    std::error_code ec;
    // The error code form reports a failure without throwing. The limit is 67108864 bytes, well
    // within the unsigned int length the loader takes.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > maxFileBytes) {
        problem = ec ? "cannot be read" : "is larger than a model can be";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A stream that never opened has failed without reaching the end of a file, and is caught
    // here.
    if (!in && !in.eof()) {
        problem = "cannot be read";
        return nullptr;
    }
    const std::string bytes = text.str();
    // The glTF reader parses and copies "extras" by recursion: a deeper text is refused first.
    if (!JsonDepth::Within(bytes, maxJsonDepth)) {
        problem = "nests deeper than " + std::to_string(maxJsonDepth) + " levels";
        return nullptr;
    }
    tinygltf::TinyGLTF loader;
    // Both hooks must be set before parsing, since the loader calls them while it reads the text.
    loader.SetFsCallbacks({&RefuseExists, &KeepPath, &RefuseRead, &RefuseWrite, nullptr});
    loader.SetImageLoader(&SkipImage, nullptr);
    loader.SetStoreOriginalJSONForExtrasAndExtensions(true);
    tinygltf::Model parsed;
    std::string err, warn;
    if (!loader.LoadASCIIFromString(&parsed, &err, &warn, bytes.data(),
                                    static_cast<unsigned int>(bytes.size()), "")) {
        problem = "does not parse as glTF: " + (err.empty() ? warn : err);
        return nullptr;
    }
    ReportOutsideImages(parsed, file.string());
    return Convert(parsed, name, problem);
}

}  // namespace

// Two maps serve one load: `byPath` goes from the requested path to the model, Cache() from the
// resolved file. A null found in either is a remembered refusal and is returned without another
// log line. A path that does not resolve is stored in neither, so it is looked for again at the
// next request.
std::shared_ptr<const Model> Models::Load(std::string_view resourcePath) {
    // A model asked for again by the same path under the same assets folder is found
    // without asking the file system (content names the same few models many times).
    static auto* byPath = new std::unordered_map<std::string, std::shared_ptr<const Model>>();
    std::string pathKey = Resources::CacheKey(resourcePath);
    if (auto it = byPath->find(pathKey); it != byPath->end()) return it->second;
    auto file = Resources::Resolve(resourcePath, {".gltf"});
    if (!file) return nullptr;  // missing, or a path refused (and logged) by Resources
    auto& cache = Cache();
    const std::string key = file->string();
    if (auto it = cache.find(key); it != cache.end()) {
        byPath->emplace(std::move(pathKey), it->second);
        return it->second;
    }
    const std::string path(resourcePath);
    std::string problem;
    // The model is named after the last part of the path: "ships/models/brig" gives "brig".
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    auto model = LoadFile(*file, path.substr(path.find_last_of('/') + 1), problem);
    if (!model) Log::Error("Model '" + path + "' " + problem);
    // A broken file is remembered too: it is reported once, not at every use.
    cache[key] = model;
    byPath->emplace(std::move(pathKey), model);
    return model;
}

// Without a '#', `hash` is npos and substr(0, hash) is the whole reference. A null model returns
// without a message here, since Load has already logged what it has to say. The mesh is shared on
// its own, so a caller may keep it without holding the model.
std::shared_ptr<Mesh> Models::LoadMesh(std::string_view reference) {
    const size_t hash = reference.find('#');
    auto model = Load(reference.substr(0, hash));
    if (!model) return nullptr;
    if (hash == std::string_view::npos) {
        if (model->meshes.empty()) Log::Error("Model '" + std::string(reference) + "' has no mesh");
        return model->meshes.empty() ? nullptr : model->meshes.front();
    }
    auto mesh = model->FindMesh(reference.substr(hash + 1));
    if (!mesh) Log::Error("Model '" + std::string(reference.substr(0, hash)) + "' has no mesh '" +
                          std::string(reference.substr(hash + 1)) + "'");
    return mesh;
}
