#pragma once
// The textures on the graphics card: a CPU-side image (Texture2D) is uploaded when first
// drawn and again after each Apply; a 1 x 1 white texture stands in for none. Owned by
// the renderer; game thread only.
#include <memory>
#include <unordered_map>

class Texture;

class GlTextures {
public:
    ~GlTextures();
    // The GL texture to sample for `texture` (the white one for none or a texture kind
    // that holds no pixels here).
    unsigned Get(const std::shared_ptr<Texture>& texture);
    unsigned white();
    // Drops the textures that no longer exist.
    void Collect();

private:
    struct Gpu {
        unsigned id = 0;
        unsigned revision = 0;
        std::weak_ptr<Texture> texture;
    };
    std::unordered_map<const Texture*, Gpu> textures_;
    unsigned white_ = 0;
};
