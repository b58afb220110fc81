#pragma once
// One of our shaders, compiled and linked: a file "Shaders/<name>.glsl" of the assets
// holding both stages (the vertex stage under VERTEX, the fragment stage under FRAGMENT),
// after "Shaders/common.glsl", which every shader shares.
// It knows its uniforms by name, with the defaults the file declares, so a draw sets each
// from the material, else from the shader globals, else back to its default. Owned by
// GlShaders; game thread only, with the window's context current.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GlProgram {
public:
    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;    // the GL type (GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
        float defaults[4] = {0, 0, 0, 0};
        int unit = 0;         // the texture unit of a sampler
        // Worked out once from the names: a "<texture>_ST" holds that texture's scale and
        // offset; a float "<cube>On" says whether the cube sampler at that index of
        // values() holds a texture (-1: not such a flag).
        std::string texture;
        int flagOf = -1;
    };

    // The texture unit of the parts' matrices (PARTS; the material's textures take the
    // units from 0 up).
    static constexpr int partsUnit = 15;

    // None, with the compiler's message in the log, when the file is missing or does not
    // compile or link. With `parts` it is compiled for runs of parts drawn together
    // (PARTS: a part number per vertex, the parts' matrices in a buffer; see GlParts).
    static std::unique_ptr<GlProgram> Load(const std::string& name, bool parts = false);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& name() const { return name_; }
    unsigned id() const { return id_; }
    // The location of a uniform, -1 when the shader has none of that name.
    int Location(const char* uniform) const;
    // The frame's values every shader may read, set by the renderer (-1: not read).
    struct Frame {
        int model = -1, normalMatrix = -1, view = -1, projection = -1, inverseViewProjection = -1, cameraPosition = -1;
        int lightDirection = -1, lightColor = -1, ambient = -1, fog = -1, time = -1;
    };
    const Frame& frame() const { return frame_; }

    // The material and global values the shader reads: its uniforms whose names begin
    // with "_" (the engine's naming of shader values).
    const std::vector<Uniform>& values() const { return values_; }

private:
    GlProgram() = default;
    std::string name_;
    unsigned id_ = 0;
    std::vector<Uniform> values_;
    Frame frame_;
};
