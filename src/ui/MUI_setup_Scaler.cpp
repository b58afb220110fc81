/*
 * Derives a shrink factor from the screen height and applies it to the root's authored scale.
 * Awake or the first OnEnable normally does the first scaling, and Update repeats it when the
 * width or height differs from the last one seen. MUI_data::scale is shared by the whole process,
 * so the scaler that ran last determines it.
 */
#include "ui/MUI_setup_Scaler.h"

#include <algorithm>

#include "frame/Platform.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "ui/MUI_data.h"

const std::vector<MUI_setup_Scaler::TestResolutionConfig> MUI_setup_Scaler::testResolutions = {
    {2208, 1242, 401, false, "iOS_5.5-Inch"},
    {2688, 1242, 458, false, "iOS_6.5-Inch"},
    {2732, 2048, 264, false, "iOS_12.9-Inch"},
    {2560, 1440, 577, false, "Android_GalaxyS7"},
    {1920, 1200, 323, false, "Android_Nexus7tablet"},
    {2560, 1600, 300, false, "Android_Nexus10tablet"},
    {1920, 1200, 234, false, "Amazon_KindleFire"},
    {1920, 1080, 0, true, "PC_FullHD"},
    {2560, 1600, 0, true, "OSX"},
};

bool MUI_setup_Scaler::MyScaleIsZero() const { return myScale.sqrMagnitude() < 1e-10f; }

void MUI_setup_Scaler::Awake() {
    // A preset myScale is kept and nothing is scaled here; with updateOnAwake set, the first
    // Update then does it, since oldW and oldH start at 0.
    if (!MyScaleIsZero()) return;
    myScale = transform()->localScale();
    if (updateOnAwake) UpdateScale();
}

void MUI_setup_Scaler::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (!updateOnAwake) UpdateScale();
}

void MUI_setup_Scaler::Update() {
    if (Screen::width() != oldW || Screen::height() != oldH) UpdateScale();
}

void MUI_setup_Scaler::UpdateScale() {
    if (MyScaleIsZero()) myScale = transform()->localScale();
    // Starts from the authored scale each time, so that repeated calls do not multiply the
    // factors.
    transform()->SetLocalScale(myScale);
    MUI_data::scale = 1;
    const float height = static_cast<float>(Screen::height());
    float b = 0, c = 1;
    if (Platform::android || Platform::iOS) {
        // The physical height in millimetres; an unknown density reads as very tall.
        const float dpi = Screen::dpi();
        const float millimetres = dpi > 0 ? height * 25.4f / dpi : 150.0f;
        // A height of 1242 pixels at 401 dpi is about 79 mm and leaves the scale alone; 2048 at
        // 264 dpi is about 197 mm, is cut to 150 and gives 90 / 150 = 0.6.
        b = std::clamp(millimetres, 40.0f, 150.0f);
        c = Screen::width() > Screen::height() ? 1.0f : 0.75f;
    } else {
        // 480 pixels map to 90, the limit for shrinking. For 1080 pixels b is 202.5, reduced by
        // 0.8 to 162, so the factor is 90 / 162, about 0.56.
        b = height * 90 / 480;
        if (height > 1500) b *= 0.5f;
        else if (height > 1080) b *= 0.7f;
        else if (height > 950) b *= 0.8f;
    }
    oldH = Screen::height();
    oldW = Screen::width();
    if (b >= 90) {
        const float s = 90 / b;
        MUI_data::scale = s;
        transform()->SetLocalScale(myScale * s);
    }
    // Only mobile screens that are not wider than high get here; the 0.75 comes on top of the
    // factor above.
    if (c != 1) {
        MUI_data::scale *= c;
        transform()->SetLocalScale(transform()->localScale() * c);
    }
}

void MUI_setup_Scaler::Describe(TypeBuilder<MUI_setup_Scaler>& type) {
    type.Field("updateOnAwake", &MUI_setup_Scaler::updateOnAwake)
        .Field("myScale", &MUI_setup_Scaler::myScale)
        .Message("UpdateScale", &MUI_setup_Scaler::UpdateScale);
}

REGISTER_COMPONENT(MUI_setup_Scaler, Component)
