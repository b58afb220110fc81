#pragma once
// Swaps its renderer's picture, once, for the version meant for a device with a hardware
// keyboard, or else for the version of the current language (the language code after the
// last "_" of the texture's or material's name, like "button_FR").
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class Material;
class Texture2D;
template <class T> class TypeBuilder;

class ChangedTexture : public Component {
public:
    std::vector<std::shared_ptr<Texture2D>> localizedTextures;
    std::vector<std::shared_ptr<Material>> localizedMaterials;
    std::shared_ptr<Texture2D> keyboardAvailableTexture;
    std::shared_ptr<Material> keyboardAvailableMaterial;

    void OnEnable() override;

    static void Describe(TypeBuilder<ChangedTexture>& type);

private:
    bool done_ = false;
};
