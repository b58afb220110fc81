#pragma once
// Places and shows the crew figures on a ship's deck: a helmsman behind the steering
// wheel, a gunner at each of the ship's cannons and the figures placed in the model, of
// which it shows as many as the crew's condition allows (merged into one mesh per
// material), and hides them far from the camera or at low graphics quality. A component
// on the object of the ship's steering wheel. Its shared caches (the cannons and the
// placed figures of the scene) are forgotten by Reset when a game starts.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Material;
class Ship;
template <class T> class TypeBuilder;

class CrewManager : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<CrewManager>& type);
    static void ResetForTests();

    // Forgets the shared cannon and figure lists so that the next crew manager searches
    // the scene again.
    static void Reset();
    // How many of `figures` a crew condition (0..1) shows.
    static int ShownCount(float crewCondition, int figures);
    // Puts a random one of the crew materials on every renderer of a figure.
    static void DressRandomly(GameObject& figure);
    static void Dress(GameObject& figure, int material);

    // The figure templates (1 to 4) and the crew materials (1 to 7), loaded once.
    static inline std::array<GameObject*, 4> templates{};
    static inline std::array<std::shared_ptr<Material>, 7> sailorMat{};
    static inline bool loaded = false;
    // The yaw step of the last gunner placed, -1, 0 or 1.
    static inline int sailorAngle = 0;
    // Every cannon of the scene, found once; empty until searched.
    static inline std::vector<Ref<GameObject>> cannons;
    // Every placed sailor figure of the scene, found once; empty until searched.
    static inline std::vector<Ref<GameObject>> aSailors;

    Ref<Ship> ship;
    std::vector<Ref<GameObject>> sailors;
    Ref<GameObject> helmsman;
    Ref<GameObject> root;
    int crew = -1;
    bool ready = false;
    bool standingCrew = true;
    float time = 0;

private:
    Routine StartUp();
    static void LoadShared();
    void PlaceGunners();
    void UpdateCrew();
    void UpdateVisibility();
};
