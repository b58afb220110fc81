#pragma once
// A steering wheel's look by the steering mode: its second material while tilt steering
// is in use, and the submarine's pair when the active ship is the submarine.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Material;
class Renderer;
template <class T> class TypeBuilder;

class SteerWheelMaterial : public Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<SteerWheelMaterial>& type);

    // The material index: 1 with tilt steering, 2 more on the submarine (with 4 materials).
    static int Index(bool tilt, bool submarine, size_t materials);

    std::vector<std::shared_ptr<Material>> mat;
    Ref<Renderer> r;
};
