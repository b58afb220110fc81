#pragma once
// On a textured picture that carries text: in gold-priced builds it shows a second texture,
// made for Chinese, while the game's language is Chinese, and the object's own texture
// otherwise, switching when the language changes. In every other build it disables itself
// when created. A component of the picture's object; the Chinese texture is set in the scene.
#include <memory>

#include "platform/core/Component.h"

class Texture;
class Texture2D;
template <class T> class TypeBuilder;

class ReplaceTextureForInappsForGoldCH : public Component {
public:
    void Awake() override;
    void Start() override { UpdateTexture(); }
    void Update() override { UpdateTexture(); }
    void UpdateTexture();
    static void Describe(TypeBuilder<ReplaceTextureForInappsForGoldCH>& type);

    std::shared_ptr<Texture2D> texCH;
    std::shared_ptr<Texture> texOrg;
    // The object's own texture is the one shown.
    bool currentOrg = true;

private:
    void Put(const std::shared_ptr<Texture>& texture);
};
