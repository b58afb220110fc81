/*
 * Start shows the sea and gives it a first material, then ApplyQuality chooses mesh, material and
 * glint from the slider. Update calls ApplyQuality again when the slider differs from the value
 * last applied. That value is static, so WaterWaves can be asked without an instance and the level
 * outlives any one sea object.
 */
#include "looks/Quality.h"

#include "looks/TestShader.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Mesh.h"
#include "platform/render/Models.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {
// Above this quality the high material and the sun glint are used.
constexpr float highMaterialQuality = 0.5f;
}  // namespace

void Quality::Describe(TypeBuilder<Quality>& type) {
    type.Field("sea", &Quality::sea)
        .Field("seaBottom", &Quality::seaBottom)
        .Field("seaSpecular", &Quality::seaSpecular)
        .Field("seaMeshLo", &Quality::seaMeshLo)
        .Field("seaMeshHi", &Quality::seaMeshHi)
        .Field("seaMatLo", &Quality::seaMatLo)
        .Field("seaMatHi", &Quality::seaMatHi)
        .Field("seaMatLo_MaliFix", &Quality::seaMatLo_MaliFix)
        .Field("seaMatHi_MaliFix", &Quality::seaMatHi_MaliFix)
        .Field("seaBottom_MaliFix", &Quality::seaBottom_MaliFix);
}
REGISTER_COMPONENT(Quality, Component)
REGISTER_TEST_RESET(Quality)

void Quality::Start() {
    if (sea) {
        sea->SetActive(true);
        if (auto* r = sea->GetComponent<Renderer>()) {
            // A starting material: ApplyQuality replaces it below, but leaves it in place when the
            // material it picks is null.
            r->SetSharedMaterial(TestShader::useMaliFix ? seaMatLo_MaliFix : seaMatLo);
            r->SetEnabled(true);
        }
    }
    if (TestShader::useMaliFix) {
        Log::Info("#Quality using MaliFix");
        if (seaBottom)
            if (auto* r = seaBottom->GetComponent<Renderer>()) r->SetSharedMaterial(seaBottom_MaliFix);
    }
    // Called without comparing first, because the static quality may already equal the slider
    // while this sea has not been set up yet.
    ApplyQuality();
}

void Quality::Update() {
    if (MUI_data::GetFloat(eSlider::graphicsQuality) != quality) ApplyQuality();
}

void Quality::ApplyQuality() {
    // Stored before anything else, since WaterWaves reads it for the mesh choice below, and stored
    // even without a sea so that Update does not call again each frame.
    quality = MUI_data::GetFloat(eSlider::graphicsQuality);
    if (!sea) return;
    if (auto* filter = sea->GetComponent<MeshFilter>()) {
        const std::shared_ptr<Mesh>& mesh = WaterWaves() ? seaMeshHi : seaMeshLo;
        if (mesh && filter->sharedMesh() != mesh) filter->SetSharedMesh(mesh);
    }
    // Mesh and material switch at different levels: 0.6 gives the high material and the glint on
    // the low mesh, and exactly 0.5 still counts as low.
    const bool high = quality > highMaterialQuality;
    if (seaSpecular) seaSpecular->SetActive(high);
    std::shared_ptr<Material> material = high ? seaMatHi : seaMatLo;
    if (TestShader::useMaliFix) material = high ? seaMatHi_MaliFix : seaMatLo_MaliFix;
    if (auto* r = sea->GetComponent<Renderer>(); r && material) r->SetSharedMaterial(material);
}
