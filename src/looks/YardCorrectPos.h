#pragma once
// Slides a swinging yard sideways with its swing (by dxplus or dxminus at the largest
// angle), so that it stays clear of its mast. A component beside a Yard, below a Ship.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Ship;
class Yard;
template <class T> class TypeBuilder;

class YardCorrectPos : public Component {
public:
    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<YardCorrectPos>& type);

    float dxplus = 1.3f;
    float dxminus = 2;
    Vector3 posOrg;
    Ref<Ship> ship;
    Ref<Yard> yard;
};
