#pragma once
// A marker on a rig's pivot object; it has no behaviour.
#include "platform/core/Component.h"

class RigPivot : public Component {};
