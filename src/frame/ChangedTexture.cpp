/*
 * Gives the renderer at most one replacement picture, trying its sources in a fixed order:
 * keyboard texture, keyboard material, localized texture, localized material. The first one found
 * ends the search. A texture is put into the material the renderer already has, while a material
 * takes that one's place.
 */
#include "frame/ChangedTexture.h"

#include <string>

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "platform/text/StringUtil.h"

namespace {

// Whether a name carries this language code after its last "_" (names without one never do).
bool IsForLanguage(const std::string& name, const std::string& code) {
    // The last underscore counts, so "button_big_FR" gives "FR".
    const size_t cut = name.rfind('_');
    return cut != std::string::npos && StringUtil::EqualsIgnoreCase(name.substr(cut + 1), code);
}

template <class T>
std::shared_ptr<T> ForLanguage(const std::vector<std::shared_ptr<T>>& list, const std::string& code) {
    // Between two entries for one language the earlier wins; null entries are skipped.
    for (const std::shared_ptr<T>& item : list)
        if (item && IsForLanguage(item->name(), code)) return item;
    return nullptr;
}

}  // namespace

void ChangedTexture::Describe(TypeBuilder<ChangedTexture>& type) {
    type.Field("localizedTextures", &ChangedTexture::localizedTextures)
        .Field("localizedMaterials", &ChangedTexture::localizedMaterials)
        .Field("keyboardAvailableTexture", &ChangedTexture::keyboardAvailableTexture)
        .Field("keyboardAvailableMaterial", &ChangedTexture::keyboardAvailableMaterial);
}
REGISTER_COMPONENT(ChangedTexture, Component)

void ChangedTexture::OnEnable() {
    if (done_) return;
    // Set before the renderer is looked up, so an object enabled without one does not try again
    // later.
    done_ = true;
    Renderer* r = GetComponent<Renderer>();
    if (!r) return;
    const bool keyboard = Platform::keyboardAvailable();
    if (keyboard && keyboardAvailableTexture) {
        if (std::shared_ptr<Material> own = r->material()) own->SetMainTexture(keyboardAvailableTexture);
        return;
    }
    if (keyboard && keyboardAvailableMaterial) {
        r->SetMaterial(keyboardAvailableMaterial);
        return;
    }
    // Also reached with a keyboard present when neither keyboard version is set.
    const std::string code = Trl::GetLanguage();
    if (std::shared_ptr<Texture2D> t = ForLanguage(localizedTextures, code)) {
        if (std::shared_ptr<Material> own = r->material()) own->SetMainTexture(t);
        return;
    }
    if (std::shared_ptr<Material> m = ForLanguage(localizedMaterials, code)) r->SetMaterial(m);
}
