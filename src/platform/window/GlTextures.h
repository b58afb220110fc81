#pragma once
// The textures on the graphics card: a CPU-side image (Texture2D) is uploaded when first
// drawn and again after each Apply; a render target (RenderTexture) is a frame buffer
// with a colour texture and a depth buffer of its size, drawn into by the cameras that
// target it and sampled like any texture; a cube kept on the processor (Cubemap) becomes a
// cube texture, and the faces of cubes are drawn into a square frame buffer of their edge;
// a 1 x 1 white texture stands in for none.
// Owned by the renderer; game thread only.
#include <memory>
#include <unordered_map>

class RenderTexture;
class Texture;

class GlTextures {
public:
    ~GlTextures();
    // The GL texture to sample for `texture` (the white one for none or a texture kind
    // that holds no pixels here).
    unsigned Get(const std::shared_ptr<Texture>& texture);
    unsigned white();
    // The frame buffer of a render target, made (or remade at a new size) as needed.
    unsigned Target(const std::shared_ptr<RenderTexture>& target);
    // The GL cube texture of a cube kept on the processor, uploaded again after each
    // Apply (mip levels when it has them); 0 for none.
    unsigned GetCube(const std::shared_ptr<Texture>& texture);
    // The frame buffer a target was drawn into; 0 when it never was.
    unsigned FrameBufferOf(const Texture* target) const;
    // A square frame buffer of that edge (colour and depth) that cube faces are drawn into.
    unsigned CubeFaceTarget(int edge);
    // Drops the textures that no longer exist.
    void Collect();

private:
    struct Gpu {
        unsigned id = 0;
        unsigned revision = 0;
        std::weak_ptr<Texture> texture;
        // A render target's frame buffer and depth buffer, and the size they were made at.
        unsigned fbo = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void Release(Gpu& gpu);
    // Makes the colour texture, depth buffer and frame buffer of a target of that size.
    static void MakeFrameBuffer(Gpu& gpu, int w, int h, bool point);
    std::unordered_map<const Texture*, Gpu> textures_;
    unsigned white_ = 0;
    Gpu faceTarget_;
};
