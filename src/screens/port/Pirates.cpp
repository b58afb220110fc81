/*
 * Rewrites the panel's lines from the translations and the map each time it is shown, with one
 * loop index for the lord, his line and his flag.
 */
#include "screens/port/Pirates.h"

#include <string>

#include "frame/Trl.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/Invariant.h"
#include "screens/ScreenWidgets.h"
#include "world/Map.h"

namespace {
// The flags' cut-out texture sits a hair lower than the flag's own.
constexpr Vector2 flagAlphaOffset{0.0f, -0.01f};
}  // namespace

void Pirates::Describe(TypeBuilder<Pirates>& type) {
    type.Field("text", &Pirates::text).Field("flag", &Pirates::flag).Field("state", &Pirates::state);
}
REGISTER_COMPONENT(Pirates, Component)

void Pirates::Fill() {
    for (int i = 0; i < lordsCount; ++i) {
        // Lines and flags are bounded separately, so a shorter list only leaves its own entries
        // out. Name keys count from 1 and areas from 0: lord 0 reads "tName_pirate1" and area 0.
        if (static_cast<size_t>(i) < text.size())
            ScreenWidgets::Print(text[i].get(), Trl::Get("tName_pirate" + Invariant::ToString(i + 1)) + " - " +
                                                    Trl::Get("tOperatesFrom") + ": " +
                                                    Map::GetLocationName(GetPirateLocation(i)));
        if (static_cast<size_t>(i) < flag.size() && flag[i])
            if (auto m = flag[i]->material()) m->SetTextureOffset("_AlphaTex", flagAlphaOffset);
    }
}
