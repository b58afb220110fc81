#pragma once
// Models and their meshes from glTF 2.0 files under the assets folder, by resource path
// without the extension ("ships/models/brig" is ships/models/brig.gltf): loaded on first
// use and kept for the life of the process, so every load of one file gives the same
// model and meshes. Game thread only.
//
// Axes: glTF's are right-handed with the asset's right along -x; ours are left-handed with
// right along +x (Vector3.h). The loader mirrors x: positions and normals get -x,
// rotations (x, y, z, w) become (x, -y, -z, w), and the triangles keep their index order,
// which the mirror turns from glTF's counter-clockwise front faces into our clockwise ones.
//
// A model file is content that may be damaged: a file that does not parse, refers to
// anything outside itself (buffers must be embedded data), has accessors that overrun
// their buffers, indices past the vertices or a node tree with a loop is refused with an
// error in the log, and yields none.
#include <memory>
#include <string>
#include <string_view>

class Mesh;
struct Model;

class Models {
public:
    // None, without a log line, when there is no such resource; none with an error for a
    // file that is not a model we can read.
    static std::shared_ptr<const Model> Load(std::string_view resourcePath);
    // One mesh of a model: "path#mesh" names the mesh, "path" alone the model's first.
    static std::shared_ptr<Mesh> LoadMesh(std::string_view reference);
};

// Content names meshes as "path#mesh" (see TypeBuilder.h).
template <class T> struct ContentLoader;
template <> struct ContentLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(const std::string& path) { return Models::LoadMesh(path); }
};
