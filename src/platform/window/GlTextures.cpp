#include "platform/window/GlTextures.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/math/Color32.h"
#include "platform/render/Texture2D.h"

GlTextures::~GlTextures() {
    for (auto& [t, gpu] : textures_) glDeleteTextures(1, &gpu.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextures::white() {
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GlTextures::Get(const std::shared_ptr<Texture>& texture) {
    auto* image = dynamic_cast<Texture2D*>(texture.get());
    if (!image || image->width() < 1 || image->height() < 1) return white();
    Gpu& gpu = textures_[texture.get()];
    if (gpu.id && gpu.texture.lock() == texture && gpu.revision == image->revision()) return gpu.id;
    if (!gpu.id) glGenTextures(1, &gpu.id);
    gpu.texture = texture;
    gpu.revision = image->revision();
    // Rows from the bottom, as GL takes them.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size_t(image->width()) * size_t(image->height()) * 4);
    for (const Color& c : image->GetPixels()) {
        Color32 p(c);
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.data());
    const bool mips = image->mipChain();
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = image->filterMode() == FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = image->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

void GlTextures::Collect() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}
