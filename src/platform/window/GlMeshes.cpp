/*
 * Keeps three caches per mesh, all keyed by the mesh's address: buffers on the graphics card,
 * interleaved vertices in memory and bounding boxes. An entry counts as current only while its
 * weak pointer still refers to the same mesh and its revision matches; otherwise the next request
 * rebuilds it in place. Fill produces the vertices for the first two caches. Collect must run now
 * and then, since entries of freed meshes stay until it does.
 */
#include "platform/window/GlMeshes.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/Mesh.h"

GlMeshes::~GlMeshes() {
    for (auto& [mesh, gpu] : meshes_) Release(gpu);
}

void GlMeshes::Release(Gpu& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    // Zeroed names make a second release harmless and let Get generate new ones.
    gpu = Gpu{};
}

// The attribute pointers take their data from the buffer bound to GL_ARRAY_BUFFER at the time of
// the call and are stored in the bound vertex array, so both must be bound first.
void GlMeshes::DescribeVertex(size_t vertexSize) {
    const GLsizei stride = GLsizei(vertexSize);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void GlMeshes::Fill(const Mesh& mesh, std::vector<Vertex>& out) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        Vertex& o = out[i];
        o.position[0] = v[i].x, o.position[1] = v[i].y, o.position[2] = v[i].z;
        // Attribute lists may be shorter than the positions; each vertex past a list's end gets
        // the default.
        if (i < n.size()) o.normal[0] = n[i].x, o.normal[1] = n[i].y, o.normal[2] = n[i].z;
        else o.normal[0] = o.normal[1] = o.normal[2] = 0;
        if (i < uv.size()) o.uv[0] = uv[i].x, o.uv[1] = uv[i].y;
        else o.uv[0] = o.uv[1] = 0;
        if (i < c.size()) o.color[0] = c[i].r, o.color[1] = c[i].g, o.color[2] = c[i].b, o.color[3] = c[i].a;
        else o.color[0] = o.color[1] = o.color[2] = o.color[3] = 1;
    }
}

const GlMeshes::Gpu& GlMeshes::Get(const std::shared_ptr<Mesh>& mesh) {
    Gpu& gpu = meshes_[mesh.get()];
    // A mesh freed and another made at its address is a new mesh.
    const bool same = gpu.vao && gpu.mesh.lock() == mesh;
    // An unchanged mesh returns here without any OpenGL call, leaving the current bindings alone.
    if (same && gpu.revision == mesh->revision()) return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    gpu.mesh = mesh;
    gpu.revision = mesh->revision();
    std::vector<Vertex> vertices;
    Fill(*mesh, vertices);
    std::vector<unsigned> indices;
    gpu.submeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& t = mesh->GetTriangles(s);
        // Sub-meshes share one index buffer: with 36 and 12 indices the pairs are (0, 36) and (36,
        // 12). The indices need no offset, as all sub-meshes refer to the same vertices.
        gpu.submeshes.emplace_back(static_cast<int>(indices.size()), static_cast<int>(t.size()));
        indices.insert(indices.end(), t.begin(), t.end());
    }
    // The vertex array comes first because the element buffer binding is part of its state; bound
    // earlier, the index buffer would be attached to another array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    DescribeVertex();
    glBindVertexArray(0);
    return gpu;
}

const std::vector<GlMeshes::Vertex>& GlMeshes::Vertices(const std::shared_ptr<Mesh>& mesh) {
    // A new entry holds an empty weak pointer, so it fails the test below and is filled even when
    // the mesh's revision is 0.
    Local& local = local_[mesh.get()];
    // A mesh freed and another made at its address is a new mesh.
    if (local.mesh.lock() != mesh || local.revision != mesh->revision()) {
        local.mesh = mesh;
        local.revision = mesh->revision();
        Fill(*mesh, local.vertices);
    }
    return local.vertices;
}

bool GlMeshes::Box(const std::shared_ptr<Mesh>& mesh, float min[3], float max[3]) {
    Extent& e = extents_[mesh.get()];
    // A mesh freed and another made at its address is a new mesh.
    if (e.mesh.owner_before(mesh) || mesh.owner_before(e.mesh) || e.mesh.expired() || e.revision != mesh->revision()) {
        e = Extent{};
        e.mesh = mesh;
        e.revision = mesh->revision();
        for (const Vector3& v : mesh->vertices()) {
            const float p[3] = {v.x, v.y, v.z};
            for (int k = 0; k < 3; ++k) {
                // The first vertex sets both corners, so the zeros of a fresh Extent never enter
                // the box: (1, 2, 3) and (-1, 5, 0) give min (-1, 2, 0) and max (1, 5, 3).
                e.min[k] = e.any ? std::min(e.min[k], p[k]) : p[k];
                e.max[k] = e.any ? std::max(e.max[k], p[k]) : p[k];
            }
            e.any = true;
        }
    }
    for (int k = 0; k < 3; ++k) min[k] = e.min[k], max[k] = e.max[k];
    return e.any;
}

void GlMeshes::Collect() {
    std::erase_if(local_, [](const auto& entry) { return entry.second.mesh.expired(); });
    std::erase_if(extents_, [](const auto& entry) { return entry.second.mesh.expired(); });
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            // Gpu has no destructor that frees its buffers, so they must be released before the
            // entry is erased. The two caches above hold only memory.
            Release(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}
