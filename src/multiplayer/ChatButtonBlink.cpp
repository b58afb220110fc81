/*
 * A two-state timer: once game time passes `time`, Step flips the renderers, and `count` falls
 * only when they turn visible again, so the blinking runs out with the button drawn.
 */
#include "multiplayer/ChatButtonBlink.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace {

constexpr float blinkCycles = 5;
constexpr float drawnSeconds = 0.8f;
constexpr float hiddenSeconds = 0.5f;

}  // namespace

void ChatButtonBlink::Start() {
    count = blinkCycles;
    // A restart during a blink refills the count but keeps the pending change, so frequent chat
    // lines can't keep putting off the next flip.
    if (time == 0) time = Time::time() + drawnSeconds;
}

void ChatButtonBlink::Stop(const std::vector<Ref<GameObject>>& parts) {
    time = 0;
    count = 0;
    SetDrawn(parts, true);
}

void ChatButtonBlink::SetDrawn(const std::vector<Ref<GameObject>>& parts, bool drawn) {
    for (const auto& part : parts)
        if (part)
            if (Renderer* r = part->GetComponent<Renderer>()) r->SetEnabled(drawn);
}

void ChatButtonBlink::Step(const std::vector<Ref<GameObject>>& parts) {
    if (count <= 0 || Time::time() <= time) return;
    Renderer* first = nullptr;
    for (const auto& part : parts)
        if (part && (first = part->GetComponent<Renderer>())) break;
    // With no renderer to read the state from, no blink is used up; Step looks again half a second
    // later.
    if (!first) {
        time = Time::time() + hiddenSeconds;
        return;
    }
    const bool drawn = !first->enabled();
    SetDrawn(parts, drawn);
    if (drawn) --count;
    time = Time::time() + (drawn ? drawnSeconds : hiddenSeconds);
}
