#pragma once
// A yard of a ship model that swings with the wind up to its largest angle: square and
// trapezoid yards with the wind across them, gaff and junk booms the other way. A
// component on a yard object.
#include "looks/SailType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

template <class T> class TypeBuilder;

class Yard : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Yard>& type);

    float GetMaxAngle() const { return maxAngle; }

    SailType sailType = SailType::none;
    float speed = 1;
    float maxAngle = 30;
    float turn = 0;

private:
    Routine StartUp();
};
