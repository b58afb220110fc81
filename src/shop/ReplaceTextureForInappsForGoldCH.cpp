/*
 * Swaps the main and alpha textures of the object's material between texOrg and texCH as the
 * language code changes. Awake records the original texture before any swap; Start and each Update
 * then call UpdateTexture, which touches the material only when the wanted state differs from
 * currentOrg.
 */
#include "shop/ReplaceTextureForInappsForGoldCH.h"

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "platform/text/StringUtil.h"

void ReplaceTextureForInappsForGoldCH::Describe(TypeBuilder<ReplaceTextureForInappsForGoldCH>& type) {
    type.Field("texCH", &ReplaceTextureForInappsForGoldCH::texCH);
}
REGISTER_COMPONENT(ReplaceTextureForInappsForGoldCH, Component)

void ReplaceTextureForInappsForGoldCH::Awake() {
    if (auto* r = GetComponent<Renderer>())
        if (auto material = r->material()) texOrg = material->GetTexture("_MainTex");
    if (!Platform::inappsForGold) SetEnabled(false);
}

void ReplaceTextureForInappsForGoldCH::Put(const std::shared_ptr<Texture>& texture) {
    auto* r = GetComponent<Renderer>();
    if (!r) return;
    std::shared_ptr<Material> material = r->material();
    if (!material) return;
    material->SetTexture("_MainTex", texture);
    material->SetTexture("_AlphaTex", texture);
}

void ReplaceTextureForInappsForGoldCH::UpdateTexture() {
    const std::string code = Trl::GetCurrentLanguageCode();
    const bool chinese = StringUtil::EqualsIgnoreCase(code, "CH") || StringUtil::EqualsIgnoreCase(code, "ZH");
    // Equal values mean the right texture is already up: with currentOrg true, "EN" gives false ==
    // false and returns, while "zh" gives true == false and goes on to the swap.
    if (chinese == !currentOrg) return;
    currentOrg = !chinese;
    Put(chinese ? std::shared_ptr<Texture>(texCH) : texOrg);
}
