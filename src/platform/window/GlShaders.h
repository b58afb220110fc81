#pragma once
// Our small set of shaders (lit, unlit, sea, sky, text, sprite, palm; transparent surfaces
// are unlit ones blended), each loaded once as it is and once for runs of parts drawn
// together (GlParts), and which of them draws a material: by the material's shader name,
// with lit for everything that names no shader of its own. Owned by the renderer.
#include <memory>
#include <string_view>

class GlProgram;
class Material;

class GlShaders {
public:
    enum Kind { Lit, Unlit, Transparent, Sea, Sky, Text, Sprite, Palm, Count };

    // Loads every shader; false (logged) when one cannot be used.
    bool Load();
    // The program of a kind, for runs of parts (none for the sky and text) or as it is.
    GlProgram* Get(Kind kind, bool parts = false) const { return programs_[kind][parts ? 1 : 0].get(); }
    // The shader a material is drawn with (none: the default material, lit).
    static Kind KindOf(const Material* material);
    // Blended kinds are drawn after the opaque ones, back to front.
    static bool IsBlended(Kind kind) { return kind == Transparent || kind == Text || kind == Sprite; }

private:
    std::unique_ptr<GlProgram> programs_[Count][2];
};
