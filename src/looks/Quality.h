#pragma once
// The sea surface's detail by the graphics-quality slider: up to 0.5 the low mesh and
// material without sun glint, above 0.5 the high material and the glint, above 0.8 also
// the high mesh and the moving waves. Uses the fallback twins of the materials when the
// graphics probe found that the sea shader draws wrongly (TestShader::useMaliFix).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
class Mesh;
template <class T> class TypeBuilder;

class Quality : public Component {
public:
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<Quality>& type);
    static void ResetForTests() { quality = -1; }

    // The moving waves are on (quality above 0.8).
    static bool WaterWaves() { return quality > 0.8f; }

    Ref<GameObject> sea, seaBottom, seaSpecular;
    std::shared_ptr<Mesh> seaMeshLo, seaMeshHi;
    std::shared_ptr<Material> seaMatLo, seaMatHi, seaMatLo_MaliFix, seaMatHi_MaliFix, seaBottom_MaliFix;

    // The graphics quality last applied; -1 until the first sea applies it.
    static inline float quality = -1;

private:
    void ApplyQuality();
};
