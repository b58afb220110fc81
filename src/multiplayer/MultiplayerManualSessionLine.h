#pragma once
// One line of the manual sessions list: the three texts that describe a listed session
// (host and ship, game and flags, time limit and players). A component of the list's
// template line and of each copy the list makes of it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerManualSessionLine : public Component {
public:
    Ref<TextMesh> line1, line2, line3;

    static void Describe(TypeBuilder<MultiplayerManualSessionLine>& type);
};
