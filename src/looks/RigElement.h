#pragma once
// One element of a ship's rig (mast, yard, sail, flag ...) on an object of the ship model:
// its kind, sail cut, mast segment and level, and the name it had in the model. Read by
// the customisation catalogue to find the sails that can carry a symbol.
#include <string>

#include "looks/RigLevel.h"
#include "looks/RigSegment.h"
#include "looks/RigType.h"
#include "looks/SailType.h"
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class RigElement : public Component {
public:
    static void Describe(TypeBuilder<RigElement>& type);

    RigSegment segment = RigSegment::bow;
    RigLevel level = RigLevel::deck;
    RigType type = RigType::other;
    SailType sailType = SailType::none;
    // The element's name in the ship model.
    std::string orgName;
};
