#pragma once
// The steering wheel in the corner of the sea screen: turned by a finger or the mouse, by
// the steering keys, by tilting the device, or held hard over by its two latching arrow
// buttons; its angle (up to 60 degrees either way, positive to the left) becomes the
// active ship's rudder while the HUD shows it (the settings may hide it where there is a
// keyboard). One per sea HUD, updated once per frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Camera;
class GameObject;
class Material;
class MeshRenderer;
class Transform;
template <class T> class TypeBuilder;

class koloSterowe : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(TypeBuilder<koloSterowe>& type);
    static void ResetForTests() {
        setIsInTown = false;
        instance = nullptr;
    }
    // The wheel shown on the sea screen, if any: while there is one it alone steers.
    static inline Ref<koloSterowe> instance;

    // The arrow buttons: a press when either arrow holds the rudder releases both.
    void KeepRight();
    void KeepLeft();
    // Releases the arrow buttons on the next frame (the ship has anchored).
    static void SetIsInTown() { setIsInTown = true; }
    // Tilt steering can be used on this device.
    static bool TiltPossible();
    // The rudder a wheel angle gives: 60 degrees to the left is the rudder hard over to -38.
    static float RudderOf(float wheelAngle) { return 90 / maxAngle * wheelAngle / -2.25f; }

    Ref<Camera> pCamera;
    Ref<Transform> kolo;
    Vector3 point, startPoint;
    bool drag = false;
    float angle = 0;
    bool hasPoint = false;
    std::shared_ptr<Material> matGreenArrow, matGrayArrow;
    std::vector<Ref<MeshRenderer>> arrows;
    Ref<GameObject> accelerometer;
    bool right = false, left = false;

    static constexpr float maxAngle = 60;
    static inline bool setIsInTown = false;

private:
    void ShowArrowsAndTilt();
    void ColorArrows();
    bool FindPoint();
    void TouchMouseAndKeys();
};
