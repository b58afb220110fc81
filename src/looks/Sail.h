#pragma once
// A sail of a ship model: set and taken in with the ship's sail settings (and the speed
// lever on the player's own ship, by the sail's priority), filled by the wind and pulsing
// with it, shaped by its cut; torn by the ship's pending sail damage (the shared damaged
// material once its look of health is below 0.9, the normal one again after a repair to
// 0.8) and able to carry a painted symbol. A component on a sail object below a Ship.
#include <memory>

#include "looks/SailType.h"
#include "looks/eSailCustomizing.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Material;
class Renderer;
class SailSymbol;
class Ship;
template <class T> class TypeBuilder;

class Sail : public Component {
public:
    // The look of health below which the damaged material shows, and from which a repair
    // brings the normal one back.
    static constexpr float damagedBelow = 0.9f;
    static constexpr float mendedFrom = 0.8f;

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Sail>& type);

    bool IsBack() const { return back > 0; }
    // Mends the look by up to val; returns what was not used.
    float RepairSail(float val);
    void SetCustomizingState(eSailCustomizing s) { customizingState = s; }
    // The wind pulse, about 1 ± 1.
    float Wind() const;
    // Puts a symbol (or none) on the sail with its two colours.
    void SetSailSymbol(const SailSymbol* symbol, const Color& color1, const Color& color2);
    void RestoreOriginalSailMaterial();

    // The group, lower-sail flag and priority a sail gets from its place in the rig.
    struct Place {
        int back = 0;
        bool lowerSail = false;
        float priority = 1;
    };
    // segment, level, sailType as the rig piece has them; cutter: the ship is a cutter.
    static Place PlaceInRig(int segment, int level, SailType sailType, bool cutter);

    SailType sailType = SailType::none;
    float mulShape = 1;
    float mulMove = 0.3f;
    bool forceBack = false;
    int back = 0;
    bool lowerSail = false;
    float priority = 1;
    Vector3 scale{1, 1, 1};
    float offset = 0;
    float speed = 1;
    float fold = 0;
    bool ready = false;
    Ref<Ship> ship;
    float state = 1;
    float checkDamageTime = 5;
    bool firstCheckDamage = true;
    std::shared_ptr<Material> materialNormal, materialNormalOrg;
    static inline std::shared_ptr<Material> materialDamaged;
    eSailCustomizing customizingState = eSailCustomizing::asUsual;
    bool currMaterialDamaged = false;
    const SailSymbol* currSailSymbol = nullptr;
    Color currSailSymbolColor1, currSailSymbolColor2;
    float sail = 0.1f;
    Ref<Renderer> r;

    static void ResetForTests() { materialDamaged = nullptr; }

private:
    Routine StartUp();
    void CheckDamage();
    void Shape();
    void SetStateAlpha();
    void ShowDamaged();
};
