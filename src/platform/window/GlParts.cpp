/*
 * Merges many small parts into runs that are drawn with one call. Bind hashes the part list to
 * find a run, has Same confirm it, calls Make when the geometry differs, and then uploads the
 * matrices every time. Mirroring is part of a run's identity because it changes the index order,
 * while other movement only changes the matrices. The caller must draw before the next Bind, which
 * may replace the bound vertex array and the same run's matrices. Collect advances the frame count
 * by which idle runs age.
 */
#include "platform/window/GlParts.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <functional>

#include "platform/render/Mesh.h"
#include "platform/window/GlProgram.h"

namespace {
// Frames a run is kept without being drawn (the views of a reflection cube, drawn now and
// then, make runs of their own).
constexpr long long keepFrames = 4;

// The upper 3x3 of an object's matrix: a(row, column).
float A(const Matrix4x4& m, int row, int column) { return m.m[column * 4 + row]; }

// A negative result means the matrix mirrors, which reverses the winding of its triangles.
float Determinant3(const Matrix4x4& m) {
    return A(m, 0, 0) * (A(m, 1, 1) * A(m, 2, 2) - A(m, 1, 2) * A(m, 2, 1)) -
           A(m, 0, 1) * (A(m, 1, 0) * A(m, 2, 2) - A(m, 1, 2) * A(m, 2, 0)) +
           A(m, 0, 2) * (A(m, 1, 0) * A(m, 2, 1) - A(m, 1, 1) * A(m, 2, 0));
}

// The part's texels: the rows of its matrix, then the rows of the inverse transpose of its
// upper 3x3 (the cofactors over the determinant; zero for a singular one, as the matrix's
// inverse is).
void PutTexels(const Matrix4x4& m, float* out) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) *out++ = A(m, row, column);
    const float det = Determinant3(m);
    const float k = det != 0 ? 1.0f / det : 0.0f;
    // Cofactors over the determinant give the inverse transpose directly, with no separate
    // transposing. A scale of (2, 4, 5) has determinant 40 and first cofactor 20, so the first
    // entry is 20 / 40 = 0.5.
    auto cofactor = [&](int row, int column) {
        const int r0 = row == 0 ? 1 : 0, r1 = row == 2 ? 1 : 2;
        const int c0 = column == 0 ? 1 : 0, c1 = column == 2 ? 1 : 2;
        const float minor = A(m, r0, c0) * A(m, r1, c1) - A(m, r0, c1) * A(m, r1, c0);
        return (row + column) % 2 ? -minor : minor;
    };
    for (int row = 0; row < 3; ++row) {
        // Each row of three is padded with a zero to fill a four-float texel.
        for (int column = 0; column < 3; ++column) *out++ = cofactor(row, column) * k;
        *out++ = 0;
    }
}

// The result depends on the order of the calls, so the same parts in another order normally give
// another hash.
size_t Combine(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }
}  // namespace

GlParts::~GlParts() {
    for (auto& [hash, run] : runs_) Release(run);
}

void GlParts::Release(Run& run) {
    if (run.vao) glDeleteVertexArrays(1, &run.vao);
    if (run.vbo) glDeleteBuffers(1, &run.vbo);
    if (run.ebo) glDeleteBuffers(1, &run.ebo);
    if (run.matrices) glDeleteBuffers(1, &run.matrices);
    if (run.texture) glDeleteTextures(1, &run.texture);
    run = Run{};
}

void GlParts::Collect() {
    ++frame_;
    for (auto it = runs_.begin(); it != runs_.end();) {
        // With keepFrames at 4, a run last bound in frame 10 survives the call that starts frame
        // 14 and is dropped by the one that starts frame 15.
        if (frame_ - it->second.lastFrame > keepFrames) {
            Release(it->second);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Different part lists can share a hash, so each part is compared in full before a run is reused.
bool GlParts::Same(const Run& run, const std::vector<Part>& parts, const std::vector<bool>& mirrored) {
    if (run.parts.size() != parts.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Key& k = run.parts[i];
        const std::shared_ptr<Mesh>& mesh = *parts[i].mesh;
        if (k.address != mesh.get() || k.submesh != parts[i].submesh || k.mirrored != mirrored[i] ||
            k.revision != mesh->revision() || k.mesh.owner_before(mesh) || mesh.owner_before(k.mesh))
            return false;
    }
    return true;
}

void GlParts::Make(Run& run, GlMeshes& meshes, const std::vector<Part>& parts, const std::vector<bool>& mirrored) {
    ++made_;
    // A run that is made again keeps its OpenGL names; only the contents of its buffers are
    // replaced.
    if (!run.vao) {
        glGenVertexArrays(1, &run.vao);
        glGenBuffers(1, &run.vbo);
        glGenBuffers(1, &run.ebo);
        glGenBuffers(1, &run.matrices);
        glGenTextures(1, &run.texture);
    }
    run.parts.clear();
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::shared_ptr<Mesh>& mesh = *parts[i].mesh;
        // The key holds the mesh weakly, so a kept run does not keep its meshes alive.
        run.parts.push_back({mesh, mesh.get(), mesh->revision(), parts[i].submesh, mirrored[i]});
        const std::vector<int>& triangles = mesh->GetTriangles(parts[i].submesh);
        // Indices count from the mesh's own first vertex, so they are shifted by the vertices
        // already merged: after a part with 24 vertices, index 0 of the next becomes 24. A mesh
        // used by two parts is copied twice, as each copy carries its own part number.
        const unsigned base = unsigned(vertices_.size());
        for (const GlMeshes::Vertex& v : meshes.Vertices(mesh)) vertices_.push_back({v, float(i)});
        const bool flip = mirrored[i];
        // A mirrored triangle 0, 1, 2 is written as 0, 2, 1. Leftover indices that do not make a
        // full triangle are skipped.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            indices_.push_back(base + unsigned(triangles[t]));
            indices_.push_back(base + unsigned(triangles[flip ? t + 2 : t + 1]));
            indices_.push_back(base + unsigned(triangles[flip ? t + 1 : t + 2]));
        }
    }
    run.indices = int(indices_.size());
    glBindVertexArray(run.vao);
    glBindBuffer(GL_ARRAY_BUFFER, run.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, run.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(unsigned)), indices_.data(),
                 GL_STATIC_DRAW);
    // The mesh vertex is the first member of the larger vertex, so its offsets still hold and only
    // the stride differs. The part number follows as attribute 4.
    GlMeshes::DescribeVertex(sizeof(Vertex));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Vertex)), reinterpret_cast<void*>(offsetof(Vertex, part)));
}

int GlParts::Bind(GlMeshes& meshes, const std::vector<Part>& parts) {
    if (parts.empty()) return 0;
    mirrored_.clear();
    size_t hash = parts.size();
    for (const Part& p : parts) {
        mirrored_.push_back(Determinant3(p.model) < 0);
        hash = Combine(hash, std::hash<const void*>{}(p.mesh->get()));
        // Doubling leaves the lowest bit for mirroring: sub-mesh 3 gives 6, or 7 when mirrored.
        hash = Combine(hash, size_t(p.submesh) * 2 + (mirrored_.back() ? 1 : 0));
    }
    // Not the meshes' revisions: a run whose meshes change (ropes made again every frame)
    // is made again in its own buffers.
    Run& run = runs_[hash];
    if (!run.vao || !Same(run, parts, mirrored_)) Make(run, meshes, parts, mirrored_);
    // Marked before the test for no indices, so that an empty run also stays cached while it is
    // requested.
    run.lastFrame = frame_;
    if (run.indices == 0) return 0;

    // Each part takes 6 texels of 4 floats, so part 1 starts at float 24.
    texels_.resize(parts.size() * texelsPerPart * 4);
    for (size_t i = 0; i < parts.size(); ++i) PutTexels(parts[i].model, &texels_[i * texelsPerPart * 4]);
    glBindBuffer(GL_TEXTURE_BUFFER, run.matrices);
    glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(texels_.size() * sizeof(float)), texels_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0 + GlProgram::partsUnit);
    glBindTexture(GL_TEXTURE_BUFFER, run.texture);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, run.matrices);
    // Unit 0 is made active again so that later texture binds do not land on the parts unit.
    glActiveTexture(GL_TEXTURE0);
    // This clears only the general binding point; the texture keeps the buffer attached by
    // glTexBuffer.
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
    glBindVertexArray(run.vao);
    return run.indices;
}
