#pragma once
// One line of the fleet list: a ship's name, type, hull, sails, crew, guns, cargo, speeds
// and steam speed or dead angle, its order marker, and the controls that give it an order,
// select it and move it one place up in the fleet's order. In the match lobby the line
// marks whether the lobby has the ship chosen and shows its tier.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

class GameObject;
class Manifest;
class Renderer;
class Ship_HP_bar;
class Ship_UI_Ships;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_ShipLine : public Component {
public:
    void Init(Ship_UI_Ships* parent, std::shared_ptr<Manifest> m, int idx);
    // eAI: stay 0, attack 1, escape 2, follow 5. Ignored within 0.2 s after a drag and
    // below the minimum sailing crew.
    void SetAIType(int type);
    void Center();
    void ChangeShipOrder();
    void SetSail2(int) {}
    void SetChangeShip(std::shared_ptr<Manifest> partner);
    bool GetIsActiveShip() const;
    bool CanBeSetActiveShip() const;
    const std::shared_ptr<Manifest>& GetManifest() const { return m; }
    void UpdateSelectedCount();

    // A speed in knots as the list writes it: tenths rounded half to even, the tenth
    // written only when it is not 0.
    static std::string SpeedFigure(float knots);
    // The type's speeds with the record's sail and speed upgrades (x, y).
    static Vector2 RecordSpeeds(const Manifest& m);

    void Update() override;

    static void Describe(TypeBuilder<Ship_UI_ShipLine>& type);

    std::vector<Ref<TextMesh>> text;
    std::vector<Ref<GameObject>> button;
    Ref<Renderer> bkg;
    Ref<TextMesh> textMultiplayerCount;
    Color colorNotSelectable{0.5f, 0.5f, 0.5f, 1};
    Ref<Ship_HP_bar> shipHP;
    Ref<Ship_UI_Ships> parent;
    std::shared_ptr<Manifest> m;
    int mIdx = 0;
    std::shared_ptr<Manifest> changeShip;
    float lastDragTime = 0;
    Vector2 dragSum;
    int time = 0;

private:
    void Fill();
    void TrackDrag();
    static bool InLobby();
};
