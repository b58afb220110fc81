#pragma once
// The meshes on the graphics card: one vertex and index buffer per mesh, made when a mesh
// is first drawn and made again when it changed (its revision), dropped when the mesh is
// gone. Shared meshes (the ship models' parts) are therefore uploaded once however many
// renderers draw them. The vertex layout: position, normal, uv, colour (see GlProgram).
// Owned by the renderer; game thread only.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class Mesh;

class GlMeshes {
public:
    struct Gpu {
        unsigned vao = 0, vbo = 0, ebo = 0;
        unsigned revision = 0;
        // Per sub-mesh: first index and index count.
        std::vector<std::pair<int, int>> submeshes;
        std::weak_ptr<Mesh> mesh;
    };
    ~GlMeshes();

    // The buffers of the mesh, up to date.
    const Gpu& Get(const std::shared_ptr<Mesh>& mesh);
    // Drops the buffers of meshes that no longer exist.
    void Collect();
    int count() const { return static_cast<int>(meshes_.size()); }

    // The interleaved vertex of every buffer we fill.
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        float color[4];
    };
    // Sets the vertex attributes of the bound array for the bound buffer of Vertex (or of a
    // larger vertex that begins with one, `stride` bytes apart).
    static void DescribeVertex(size_t stride = sizeof(Vertex));
    // A mesh's vertices in that layout (absent attributes: zero normal and uv, white).
    static void Fill(const Mesh& mesh, std::vector<Vertex>& out);
    // The same, kept from frame to frame for the small meshes merged on the CPU: made
    // again when the mesh changed, dropped with it (Collect).
    const std::vector<Vertex>& Vertices(const std::shared_ptr<Mesh>& mesh);

    // The box of a mesh's vertices in its own space (min and max corners), worked out again
    // only when the mesh changed; empty meshes have none (false).
    bool Box(const std::shared_ptr<Mesh>& mesh, float min[3], float max[3]);

private:
    struct Local {
        std::vector<Vertex> vertices;
        unsigned revision = 0;
        std::weak_ptr<Mesh> mesh;
    };
    struct Extent {
        float min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
        bool any = false;
        unsigned revision = 0;
        std::weak_ptr<Mesh> mesh;
    };
    static void Release(Gpu& gpu);
    std::unordered_map<const Mesh*, Gpu> meshes_;
    std::unordered_map<const Mesh*, Local> local_;
    std::unordered_map<const Mesh*, Extent> extents_;
};
