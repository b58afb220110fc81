#pragma once
// A ship's health plate: bars of hull (each side), crew and sails with the party's flag and
// a few lines of text, for the player's active ship (playerShip), for the ship the camera
// looks at (enemyShip), or for a record shown in a fleet list. A live plate refreshes five
// times a second and writes a bar only when its value changed. A HUD component.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Manifest;
class MeshRenderer;
class Renderer;
class Ship;
class TextMesh;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Ship_HP_bar : public Component {
public:
    void SetShip(Ship* s);
    Ship* GetShip() const { return ship.get(); }
    // Takes the ship to show (the active one, the one in view) and redraws bars and text.
    void UpdateBar();
    // Shows a record's bars at once (none hides the plate's bars and text); while a record
    // is shown the plate does not refresh itself.
    void SetShipManifest(const std::shared_ptr<Manifest>& m);
    // True when result.param is "1" and the text has a third line, or "0" and it has not.
    void GameCondition_CanShowPlatePing(GameConditionResult& result);
    // The crew bar: (crew − minimum crew) / (full crew − minimum crew), not clamped.
    static float CrewFraction(const Manifest& m);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Ship_HP_bar>& type);

    float hpR = -1, hpL = -1, hpC = -1, hpS = -1, hpSB = -1;
    float time = 0;
    Ref<Ship> ship;
    std::shared_ptr<Manifest> sm;
    bool enemyShip = false, playerShip = false;
    Ref<MeshRenderer> barR, barL, barC, barS, barSB;
    Ref<MeshRenderer> luneta, flag;
    Ref<TextMesh> text;
    int multiplayerPingIngameDisplayHigh = 0;
    float multiplayerHighPingTime = -10;
    Ref<Renderer> r;

private:
    void HideBars();
    void ShowBars(bool sails);
    // Writes "_progress" of a bar when the value differs from the last one shown.
    static void SetBar(const Ref<MeshRenderer>& bar, float value, float& last);
    void UpdateText();
};
