/*
 * Fills a table of programs by kind and variant, then sorts materials into those kinds by testing
 * their shader name.
 */
#include "platform/window/GlShaders.h"

#include "platform/render/Material.h"
#include "platform/window/GlProgram.h"

// The names stand in the order of Kind, so a new kind needs its name at the same place. A failed
// load does not stop the loop; it only turns the result false.
bool GlShaders::Load() {
    // Blended unlit surfaces share the unlit shader; only how they are drawn differs.
    static const char* names[Count] = {"lit", "unlit", "unlit", "sea", "sky", "text", "sprite", "palm"};
    bool ok = true;
    for (int k = 0; k < Count; ++k)
        for (int parts = 0; parts < 2; ++parts) {
            // The sky and text are never drawn as parts.
            if (parts && (k == Sky || k == Text)) continue;
            programs_[k][parts] = GlProgram::Load(names[k], parts == 1);
            ok = ok && programs_[k][parts] != nullptr;
        }
    return ok;
}

// The first match wins, so the order matters: "Unlit/Transparent" holds both words and becomes
// Transparent because that test comes before Unlit.
GlShaders::Kind GlShaders::KindOf(const Material* material) {
    if (!material) return Lit;
    const std::string_view name = material->shader();
    auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
    if (name == "GUI/Text Shader" || has("Text")) return Text;
    if (name == "Galeborn/Sea") return Sea;
    if (has("Sky")) return Sky;
    if (has("Palm")) return Palm;
    if (has("/UI") || has("Sprite") || has("ProgressBar")) return Sprite;
    if (has("Transparent") || has("Particles") || has("Specular") || material->renderQueue() >= 2500)
        return Transparent;
    if (has("Unlit")) return Unlit;
    return Lit;
}
