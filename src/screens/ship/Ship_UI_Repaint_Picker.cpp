// The repaint screen's free colour picker: the player's own colour slots, kept in the game
// state and saved with it, changed by the palette, the gradient square of the slot's hue
// and the red, green and blue sliders, and applied at once to what is being painted.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "screens/ship/Ship_UI_Repaint.h"
#include "screens/ship/Ship_UI_Repaint_Color.h"
#include "state/Player.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Slider.h"

namespace {

// A brightest channel at or below this counts as black, which has no hue and must not be divided
// by.
constexpr float blackBelow = 0.001f;
constexpr int hueSegments = 6;
constexpr float lastPixel = 0.9999f;

float Brightest(const Color& c) { return std::max({c.r, c.g, c.b}); }

void SetGradient(Renderer* r, const Color& start, const Color& delta) {
    if (!r) return;
    if (std::shared_ptr<Material> m = r->material()) {
        m->SetColor("_ColorStart", start);
        m->SetColor("_ColorDelta", delta);
    }
}

}  // namespace

// Makes the player's list as long as the default list. Saved colours keep their places, new slots
// take defaults and surplus ones are dropped: two saved against four defaults gives saved 0 and 1,
// then defaults 2 and 3.
void Ship_UI_Repaint::InitPlayerCustomizedColors() {
    const std::optional<std::vector<Color>>& slots = Player::customizedShipColors;
    if (!slots) {
        Player::SetCustomizedShipColors(defaultCustomizedColors);
        return;
    }
    if (slots->size() == defaultCustomizedColors.size()) return;
    std::vector<Color> grown = defaultCustomizedColors;
    for (size_t i = 0; i < grown.size() && i < slots->size(); ++i) grown[i] = (*slots)[i];
    Player::SetCustomizedShipColors(std::move(grown));
}

// The slots take the part and colour number being painted, so that each compares its mark with the
// right working colour. The customised flag makes them keep the player's colour.
void Ship_UI_Repaint::UpdateCustomizedButtons() {
    for (size_t i = 0; i < colorCustomizedButtons.size(); ++i)
        if (Ship_UI_Repaint_Color* b = colorCustomizedButtons[i].get())
            b->SetType(currType, nullptr, currColorIndex, Player::GetCustomizedShipColor(static_cast<int>(i)), true);
}

// Scales the colour until its brightest channel is 1, which gives the pure end of the gradient
// square: red 0.8, green 0.4, blue 0 becomes 1, 0.5, 0.
Color Ship_UI_Repaint::GetFullColorForGradient(const Color& c) {
    const float top = Brightest(c);
    if (top <= blackBelow) return c;
    return Color{c.r / top, c.g / top, c.b / top, c.a / top};
}

// Picks the slot to edit and applies its colour at once, so choosing a slot also paints. A button
// that is not in the list leaves the slot index unchanged.
void Ship_UI_Repaint::OnSetCustomColor(GameObject* button) {
    if (!button) return;
    for (size_t i = 0; i < colorCustomizedButtons.size(); ++i)
        if (colorCustomizedButtons[i] && colorCustomizedButtons[i]->gameObject() == button)
            currCustomizeIndex = static_cast<int>(i);
    if (currCustomButtonSelection) {
        // The selection mark keeps its own z, so its depth against the buttons does not change.
        Vector3 p = currCustomButtonSelection->position();
        const Vector3 at = button->transform()->position();
        currCustomButtonSelection->SetPosition(Vector3{at.x, at.y, p.z});
    }
    Color c = Player::GetCustomizedShipColor(currCustomizeIndex);
    // The colour shown on the button wins over the stored one.
    if (auto* r = button->GetComponent<Renderer>(); r && r->sharedMaterial()) c = r->sharedMaterial()->color();
    SetCurrCustomColor(c, true);
}

// All picker edits end here. The slot is stored first because UpdateCustomizeSliders reads it back
// from the player instead of taking c. Marks and price come last, since they depend on the working
// colour set in between.
void Ship_UI_Repaint::SetCurrCustomColor(const Color& c, bool setGradientTex) {
    Player::SetCustomizedShipColor(currCustomizeIndex, c);
    if (currCustomizeIndex >= 0 && currCustomizeIndex < static_cast<int>(colorCustomizedButtons.size()))
        if (Ship_UI_Repaint_Color* b = colorCustomizedButtons[static_cast<size_t>(currCustomizeIndex)].get())
            b->SetType(currType, nullptr, currColorIndex, c, true);
    UpdateCustomizeSliders(setGradientTex);
    if (currType == RepaintColorType::Galion) {
        SetGalionColor(c);
    } else if (currType == RepaintColorType::SailSymbol) {
        OnSwatchInSymbols(c);
    } else if (m) {
        // A negative index turns into a huge size_t and fails the range test. Only red, green and
        // blue are written, so the slot keeps its alpha.
        const size_t slot = static_cast<size_t>(GetManifestColorIndexFromType(currType, currColorIndex));
        if (slot < colors.size()) {
            colors[slot].r = c.r;
            colors[slot].g = c.g;
            colors[slot].b = c.b;
        }
        UpdateColorsInShip();
    }
    BroadcastSelected();
    UpdatePrice();
}

void Ship_UI_Repaint::UpdateCustomizeSliders(bool setGradientTex) {
    const Color c = Player::GetCustomizedShipColor(currCustomizeIndex);
    auto wire = [this](MUI_Slider* s, float v) {
        if (!s) return;
        s->SetCustomVal(v);
        s->SetValChangedCallback([this](MUI_Slider* sl, float o, float n) { OnCustomColorSliderChanged(sl, o, n); });
    };
    wire(customizeRSlider.get(), c.r);
    wire(customizeGSlider.get(), c.g);
    wire(customizeBSlider.get(), c.b);
    // Each slider's strip runs from the current colour without its own channel to the same colour
    // with that channel full, so it previews what moving the slider would give.
    SetGradient(customizeRColor.get(), Color{0, c.g, c.b, 1}, Color{1, 0, 0, 1});
    SetGradient(customizeGColor.get(), Color{c.r, 0, c.b, 1}, Color{0, 1, 0, 1});
    SetGradient(customizeBColor.get(), Color{c.r, c.g, 0, 1}, Color{0, 0, 1, 1});
    // Clicks in the gradient square stop here. Redoing its hue from the picked colour would change
    // the square and move the marker away from the click.
    if (!setGradientTex) return;
    currCustomizeColorForGradient = c;
    currCustomizeFullColorForGradient = GetFullColorForGradient(c);
    if (customizeGradientColor)
        if (std::shared_ptr<Material> mat = customizeGradientColor->material())
            mat->SetColor("_ColorFull", currCustomizeFullColorForGradient);
    if (customizeGradientMarker) {
        // The right edge of the square holds the hue without white, so height alone gives the
        // colour: brightest channel 0.8 puts the marker at y 0.3, where GradientColor returns the
        // same red, green and blue.
        const float top = Brightest(c);
        Vector3 p = customizeGradientMarker->localPosition();
        customizeGradientMarker->SetLocalPosition(Vector3{0.5f, top > blackBelow ? top - 0.5f : 0.0f, p.z});
    }
}

void Ship_UI_Repaint::OnCustomColorSliderChanged(MUI_Slider* slider, float /*oldVal*/, float val) {
    Color c = Player::GetCustomizedShipColor(currCustomizeIndex);
    if (slider && slider == customizeRSlider.get()) c.r = val;
    else if (slider && slider == customizeGSlider.get()) c.g = val;
    else if (slider && slider == customizeBSlider.get()) c.b = val;
    else return;
    SetCurrCustomColor(c, true);
}

// Height is brightness and the left side fades to grey. For full colour 1, 0.5, 0 at the centre, v
// and w are both 0.5, which gives 0.5, 0.375, 0.25.
Color Ship_UI_Repaint::GradientColor(const Color& full, float x, float y) {
    const float v = std::clamp(y + 0.5f, 0.0f, 1.0f);
    const float w = x + 0.5f < 0 ? 1.0f : 1.0f - std::min(x + 0.5f, 1.0f);
    auto mix = [&](float f) { return f * v + (1 - f) * v * w; };
    return Color{mix(full.r), mix(full.g), mix(full.b), mix(full.a)};
}

void Ship_UI_Repaint::OnClickCustomizedGradientColor() {
    if (!customizeGradientMarker) return;
    // The marker is moved to the hit point first, so that its local position gives the place
    // inside the square.
    Vector3 p = customizeGradientMarker->position();
    customizeGradientMarker->SetPosition(Vector3{MUI_Input::hitPointMUI.x, MUI_Input::hitPointMUI.y, p.z});
    const Vector3 local = customizeGradientMarker->localPosition();
    SetCurrCustomColor(GradientColor(currCustomizeFullColorForGradient, local.x, local.y), false);
}

void Ship_UI_Repaint::OnClickCustomizedPaletteColor() {
    if (!customizePaletteTexture || !customizePaletteColor) return;
    // In local space the palette spans -0.5 to 0.5 whatever its size on screen; adding 0.5 gives
    // the fraction of the width and height.
    const Vector3 local = customizePaletteColor->transform()->InverseTransformPoint(MUI_Input::hitPointMUI);
    const int w = customizePaletteTexture->width(), h = customizePaletteTexture->height();
    const int column = static_cast<int>(std::clamp(local.x + 0.5f, 0.0f, lastPixel) * float(w));
    const int row = static_cast<int>(std::clamp(local.y + 0.5f, 0.0f, lastPixel) * float(h));
    SetCurrCustomColor(customizePaletteTexture->GetPixel(column, row), true);
}

std::shared_ptr<Texture2D> Ship_UI_Repaint::MakePalette(int width, int height) {
    auto tex = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    // Six equal segments each move one channel while the other two stay at 0 or 255. With width
    // 60, column 15 is in segment 1 at t 0.5: red has fallen to 127, green is 255, blue 0.
    const int e = width / hueSegments;
    const float g = static_cast<float>(width) / hueSegments;
    const float half = static_cast<float>(height) / 2;
    for (int i = 0; i < width; ++i) {
        const int u = e == 0 ? 0 : i / e;
        const float t = (static_cast<float>(i) - static_cast<float>(u) * g) / g;
        const float up = std::trunc(255 * t), down = std::trunc(255 - 255 * t);
        float r = 0, gr = 0, b = 0;
        switch (u) {
        case 0: r = 255, gr = up; break;
        case 1: r = down, gr = 255; break;
        case 2: gr = 255, b = up; break;
        case 3: gr = down, b = 255; break;
        case 4: r = up, b = 255; break;
        case 5: r = 255, b = down; break;
        default: break;  // columns left over by the whole segments stay black
        }
        const Color hue{r / 255, gr / 255, b / 255, 1};
        for (int j = 0; j < height; ++j) {
            const float k = static_cast<float>(j) / half;
            // The upper half blends from white to the hue along a square root, the lower half
            // darkens in a straight line. With height 100, row 75 has k 1.5 and keeps half of each
            // channel.
            auto shade = [&](float ch) { return j < half ? ch + (1 - ch) * (1 - std::sqrt(k)) : ch * (1 - (k - 1)); };
            // Row j counts from the top; the image's row 0 is its bottom.
            tex->SetPixel(i, height - 1 - j, Color{shade(hue.r), shade(hue.g), shade(hue.b), 1});
        }
    }
    // The pixels are set on the image first and uploaded together here.
    tex->Apply();
    return tex;
}

// Makes the palette at the size it covers on screen, one texel to a pixel. Without a main camera
// of positive orthographic size there is no scale to work from, and the palette is left alone.
void Ship_UI_Repaint::CreateCustomizePaletteTexture() {
    if (!customizePaletteColor) return;
    Camera* cam = Camera::main();
    if (!cam || cam->orthographicSize() <= 0) return;
    const Vector3 size = customizePaletteColor->bounds().extents * 2;
    auto pixels = [&](float world) {
        // The orthographic size is half the view height, hence the 0.5: a 2 unit side at size 5 on
        // a 1080 pixel screen gives 216. Odd results go up by one.
        int n = static_cast<int>(world / cam->orthographicSize() * static_cast<float>(Screen::height()) * 0.5f);
        return n % 2 == 0 ? n : n + 1;
    };
    const int w = pixels(size.x), h = pixels(size.y);
    if (w <= 0 || h <= 0) return;
    customizePaletteTexture = MakePalette(w, h);
    if (std::shared_ptr<Material> mat = customizePaletteColor->material()) mat->SetMainTexture(customizePaletteTexture);
}
