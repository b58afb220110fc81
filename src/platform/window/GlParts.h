#pragma once
// Runs of small parts drawn together in one call, kept on the graphics card: a run's
// vertices are its parts' own (object-space) vertices, each marked with the number of its
// part, and its indices wind every triangle clockwise on the screen (a mirroring part's
// turned over). A frame that draws the same parts again (the same meshes, sub-meshes and
// mirroring, in the same order) only sends each part's matrices, into a buffer texture the
// vertex shader reads by the part's number (per part: the object's three rows, then the
// three rows of its normal matrix). Runs not drawn for a few frames are dropped.
// Owned by the renderer; game thread only, the window's context current.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/window/GlMeshes.h"

class Mesh;

class GlParts {
public:
    // Texels (four floats each) per part in the matrix buffer.
    static constexpr int texelsPerPart = 6;

    struct Part {
        // The mesh outlives the frame's drawing.
        const std::shared_ptr<Mesh>* mesh = nullptr;
        int submesh = 0;
        Matrix4x4 model;
    };
    ~GlParts();

    // Binds the vertex array of the run of these parts (made when they are not the parts of
    // a run drawn lately) and their matrices to the programs' parts unit; the count of
    // indices to draw (0: nothing to draw).
    int Bind(GlMeshes& meshes, const std::vector<Part>& parts);
    // Starts a frame: drops the runs not drawn in the last frames.
    void Collect();
    // The runs kept, and how many were made so far (made again when their parts changed).
    int count() const { return int(runs_.size()); }
    long long made() const { return made_; }

    // Per vertex of a run: the mesh's vertex and its part's number.
    struct Vertex {
        GlMeshes::Vertex vertex;
        float part;
    };

private:
    // What makes a part's vertices and indices in a run: its mesh (the owner compared, so a
    // mesh freed and another made at its address differs), the mesh's revision, the
    // sub-mesh and whether the part mirrors.
    struct Key {
        std::weak_ptr<Mesh> mesh;
        const Mesh* address = nullptr;
        unsigned revision = 0;
        int submesh = 0;
        bool mirrored = false;
    };
    struct Run {
        unsigned vao = 0, vbo = 0, ebo = 0, matrices = 0, texture = 0;
        int indices = 0;
        long long lastFrame = 0;
        std::vector<Key> parts;
    };
    static bool Same(const Run& run, const std::vector<Part>& parts, const std::vector<bool>& mirrored);
    void Make(Run& run, GlMeshes& meshes, const std::vector<Part>& parts, const std::vector<bool>& mirrored);
    static void Release(Run& run);

    std::unordered_map<size_t, Run> runs_;
    long long frame_ = 0;
    long long made_ = 0;
    // Kept from call to call for their room.
    std::vector<bool> mirrored_;
    std::vector<float> texels_;
    std::vector<Vertex> vertices_;
    std::vector<unsigned> indices_;
};
