#pragma once
// A light of the scene: its kind, colour and intensity. Headless nothing is lit: the
// values are a record that the game sets and tests read. A component, owned by its object;
// it shines while it is enabled and its object is active.
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

template <class T> class TypeBuilder;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light final : public Component {
public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    void OnEnable() override;
    void OnDisable() override;
    // The lights that shine (enabled, on an active object of a loaded scene), in the order
    // in which they were last enabled: the window's renderer reads them every frame.
    static const std::vector<Light*>& enabledLights();

    LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }

    // Content fields: "lightType" (0 spot, 1 directional, 2 point; "type" names the
    // component in content), "color", "intensity".
    static void Describe(TypeBuilder<Light>& type);

private:
    LightType type_ = LightType::Point;
    Color color_{1, 1, 1, 1};
    float intensity_ = 1;
    ActiveSlot listed_;
};
