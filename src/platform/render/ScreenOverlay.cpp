/*
 * Collects the current frame's fills and labels in one list stamped with its frame number. Nothing
 * clears it at the end of a frame: the next draw does, and until then Items() hides the old
 * entries behind an empty list.
 */
#include "platform/render/ScreenOverlay.h"

#include "platform/core/TestResets.h"
#include "platform/core/Time.h"

void ScreenOverlay::BeginDrawing() {
    // Later draws in the same frame must append.
    if (frame_ == Time::frameCount()) return;
    frame_ = Time::frameCount();
    items_.clear();
}

void ScreenOverlay::DrawFill(const Rect& rect, const Color& color) {
    BeginDrawing();
    items_.emplace_back(Fill{rect, color});
}

void ScreenOverlay::DrawLabel(Label label) {
    BeginDrawing();
    items_.emplace_back(std::move(label));
}

const std::vector<ScreenOverlay::Item>& ScreenOverlay::Items() {
    static const std::vector<Item> none;
    return frame_ == Time::frameCount() ? items_ : none;
}

void ScreenOverlay::ResetForTests() {
    items_.clear();
    frame_ = -1;
}

REGISTER_TEST_RESET(ScreenOverlay)
