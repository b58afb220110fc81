/*
 * Keeps one map from engine textures to GL objects and fills it lazily, when a texture is asked
 * for. An entry is reused while its weak pointer still leads to the same texture and its revision,
 * or its size for a render target, is unchanged; otherwise it is uploaded or made again. Entries
 * do not keep their textures alive, so Collect has to run now and then to free those of dead ones.
 * The calls that make, upload or free need the GL context current, the destructor included.
 */
#include "platform/window/GlTextures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/math/Color32.h"
#include "platform/render/Cubemap.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

GlTextures::~GlTextures() {
    for (auto& [t, gpu] : textures_) Release(gpu);
    Release(faceTarget_);
    if (white_) glDeleteTextures(1, &white_);
}

// Resetting the entry makes a second release harmless and makes the next reuse test fail. It also
// clears the weak pointer and the size, so callers set those again afterwards.
void GlTextures::Release(Gpu& gpu) {
    if (gpu.id) glDeleteTextures(1, &gpu.id);
    if (gpu.fbo) glDeleteFramebuffers(1, &gpu.fbo);
    if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
    gpu = Gpu{};
}

unsigned GlTextures::Target(const std::shared_ptr<RenderTexture>& target) {
    Gpu& gpu = textures_[target.get()];
    const int w = std::max(target->width(), 1), h = std::max(target->height(), 1);
    // The map is keyed by address, and a new texture may get the address of a dead one. The weak
    // pointer tells them apart: the old one has expired, so lock() gives null and the target is
    // made anew.
    if (gpu.fbo && gpu.texture.lock() == target && gpu.width == w && gpu.height == h) return gpu.fbo;
    Release(gpu);
    gpu.texture = target;
    MakeFrameBuffer(gpu, w, h, target->filterMode() == FilterMode::Point);
    return gpu.fbo;
}

// The filter is set here because GL's default minifying filter expects mip levels, which a target
// does not have. The new frame buffer is left bound on return.
void GlTextures::MakeFrameBuffer(Gpu& gpu, int w, int h, bool point) {
    gpu.width = w;
    gpu.height = h;
    glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
}

unsigned GlTextures::white() {
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // Without this the default mipmapped filter would leave the one-level texture incomplete,
        // and it would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GlTextures::Get(const std::shared_ptr<Texture>& texture) {
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture)) {
        // What its cameras drew (the target is made when first asked for).
        Target(target);
        return textures_[target.get()].id;
    }
    auto* image = dynamic_cast<Texture2D*>(texture.get());
    // The cast gives null for no texture and for other kinds, and an empty image has nothing to
    // upload; all of them get white, which leaves a colour multiplied by it unchanged.
    if (!image || image->width() < 1 || image->height() < 1) return white();
    Gpu& gpu = textures_[texture.get()];
    // The id is tested first because a fresh entry has revision 0, which alone could pass for an
    // uploaded image.
    if (gpu.id && gpu.texture.lock() == texture && gpu.revision == image->revision()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    gpu.texture = texture;
    gpu.revision = image->revision();
    // Rows from the bottom, as GL takes them.
    // The 8-bit formats go up as they are stored; floats are turned into bytes here.
    std::vector<Color32> converted;
    if (image->pixels32().empty()) {
        for (const Color& c : image->GetPixels()) converted.emplace_back(c);
    }
    const std::vector<Color32>& pixels = image->pixels32().empty() ? converted : image->pixels32();
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    const bool mips = image->mipChain();
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = image->filterMode() == FilterMode::Point;
    // The mipmapped filter is chosen only when the levels were generated just above. Point
    // filtering wins over mip levels and samples the full-size image alone.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = image->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

// Works like Get, with the cube's version as the revision, but returns 0 rather than white for
// anything that is not a cube.
unsigned GlTextures::GetCube(const std::shared_ptr<Texture>& texture) {
    auto* cube = dynamic_cast<Cubemap*>(texture.get());
    if (!cube) return 0;
    Gpu& gpu = textures_[texture.get()];
    if (gpu.id && gpu.texture.lock() == texture && gpu.revision == unsigned(cube->version())) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    gpu.texture = texture;
    gpu.revision = unsigned(cube->version());
    const int n = cube->edge();
    std::vector<std::uint8_t> rgb(size_t(n) * size_t(n) * 3);
    glBindTexture(GL_TEXTURE_CUBE_MAP, gpu.id);
    // Rows are 3 * n bytes without padding. With n = 5 that is 15 bytes, while GL's default
    // alignment of 4 would step 16 and skew the face.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int face = 0; face < Cubemap::faceCount; ++face) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const auto t = cube->GetTexel(face, i, j);
                // Texels are packed row by row: with n = 4, i = 1 and j = 2 start at byte (2 * 4 +
                // 1) * 3 = 27.
                std::copy(t.begin(), t.end(), rgb.begin() + std::ptrdiff_t((size_t(j) * size_t(n) + size_t(i)) * 3));
            }
        // GL numbers the six face targets consecutively from +X, so the face index is simply
        // added.
        glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGB8, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     rgb.data());
    }
    if (cube->mipmaps()) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, cube->mipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // This is a switch of the whole context, not of this texture: linear filtering then blends
    // across the edges between faces.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    return gpu.id;
}

// Uses find so that a lookup adds no entry; an uploaded image has an entry too, but its frame
// buffer is 0.
unsigned GlTextures::FrameBufferOf(const Texture* target) const {
    auto it = textures_.find(target);
    return it == textures_.end() ? 0 : it->second.fbo;
}

// A single target serves all cubes, so a face has to be read back before the next one is drawn
// over it. It is square, so comparing the width is enough.
unsigned GlTextures::CubeFaceTarget(int edge) {
    edge = std::max(edge, 1);
    if (faceTarget_.fbo && faceTarget_.width == edge) return faceTarget_.fbo;
    Release(faceTarget_);
    MakeFrameBuffer(faceTarget_, edge, edge, true);
    return faceTarget_.fbo;
}

void GlTextures::Collect() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            Release(it->second);
            // Erasing returns the next entry, which is why the loop advances only in the other
            // branch.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
