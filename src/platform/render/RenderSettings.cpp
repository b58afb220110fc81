#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"

void RenderSettings::Reset() {
    ambientLight_ = Color{0.2f, 0.2f, 0.2f, 1};
    fog_ = false;
}

namespace {
// Every engine reset (tests) starts from the start values.
[[maybe_unused]] const bool registered = [] {
    Engine::Get().AddSystem(EnginePhase::Reset, [] { RenderSettings::Reset(); });
    return true;
}();
}  // namespace
