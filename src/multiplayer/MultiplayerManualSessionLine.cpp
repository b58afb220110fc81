/*
 * Registers the line component and describes its three text references by name; the list screen
 * writes the texts and shows or hides the line.
 */
#include "multiplayer/MultiplayerManualSessionLine.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

REGISTER_COMPONENT(MultiplayerManualSessionLine, Component)

void MultiplayerManualSessionLine::Describe(TypeBuilder<MultiplayerManualSessionLine>& type) {
    type.Field("line1", &MultiplayerManualSessionLine::line1)
        .Field("line2", &MultiplayerManualSessionLine::line2)
        .Field("line3", &MultiplayerManualSessionLine::line3);
}
