#pragma once
// The first component of the sea scene: it fades the scene in over a loading hint, boots
// the game state, the world map and the mission in a fixed order with fixed waits, and
// then lights the world by the game clock and the storm (sun, moon, light, ambient, fog
// and the global shader colours). One per sea scene; `instance` is the live one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

class Font;
class GameObject;
class Renderer;
class Transform;
template <class T> class TypeBuilder;

class SceneBuilder : public Component {
public:
    // A colour gradient over one day, sampled at t from 0 (midnight) to 1: keys of
    // [t, r, g, b] or [t, r, g, b, a] (alpha 1 when left out), in ascending t.
    using DayGradient = std::vector<std::vector<float>>;

    void Awake() override;
    // Starts the boot routine before the first update.
    void Start() override;
    void Update() override;

    // Recomputes the lighting now, on `instance` (nothing without one).
    static void UpdateWeather();
    // The storm desaturation: the colour pulled towards its darkened grey by `val`.
    Color Desaturate(const Color& c, float val) const;
    // The sun's azimuth and elevation (degrees) for the game clock, into sunAngleH/V.
    static void GetSunAngles();
    // The colour of a day gradient at t (clamped to 0..1); white without keys.
    static Color Evaluate(const DayGradient& gradient, float t);

    // The font of the fade's hint text (content: a font name, see Font::Load).
    void SetLoadingFont(const std::string& name);

    static void Describe(TypeBuilder<SceneBuilder>& type);

    // The darkest grey the storm desaturation may produce.
    float minDarkenVal = 0.3f;
    std::shared_ptr<Font> loadingFont;
    Ref<GameObject> skyDome, sunHalo, moon;
    // The directional light that carries the sun's (or the moon's) light.
    Ref<Transform> sunLight;
    DayGradient colorLight, colorAmbient, colorSky, colorSkySun, colorHorizon, colorHorizonSun, colorClouds,
        colorWater;
    // The world-map screen object.
    Ref<GameObject> Map_UI;
    // The renderer of the sea's specular surface.
    Ref<Renderer> specular;
    // The game minute of the last lighting update.
    int32_t lastMinute = 0;

    static inline Ref<SceneBuilder> instance;
    // The sun's azimuth and elevation after the last update, degrees.
    static inline float sunAngleH = 0, sunAngleV = 0;

    static void ResetForTests();

private:
    Routine StartYielded();
    void UpdateWeatherInt();
};
