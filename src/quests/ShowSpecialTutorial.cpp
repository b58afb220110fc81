#include "platform/core/ToInt.h"
#include "quests/ShowSpecialTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "quests/Tutorial.h"
#include "state/Player.h"
#include "ui/MUI_Input.h"

void ShowSpecialTutorial::Describe(TypeBuilder<ShowSpecialTutorial>& type) {
    type.Field("step", &ShowSpecialTutorial::step)
        .Field("solveOnScrollDownParent", &ShowSpecialTutorial::solveOnScrollDownParent)
        .Field("scrollCheckBottomMargin", &ShowSpecialTutorial::scrollCheckBottomMargin)
        .Field("scrollCheckTopMargin", &ShowSpecialTutorial::scrollCheckTopMargin);
}
REGISTER_COMPONENT(ShowSpecialTutorial, Component)

namespace {
bool Solved(eSpecialTutorialStep s) { return Player::IsSolvedSpecialTutorialStep(ToInt(s)); }

// The screen y of a point of the HUD camera lies outside the screen.
bool OffScreen(const Camera& camera, const Vector3& p) {
    const float y = camera.WorldToScreenPoint(p).y;
    return y < 0.0f || y > static_cast<float>(Screen::height());
}
}  // namespace

void ShowSpecialTutorial::Awake() { r = gameObject()->GetComponent<Renderer>(); }

void ShowSpecialTutorial::Start() {
    // The repeat is offered only once the first hint is solved.
    if (Solved(step) || (step == eSpecialTutorialStep::scrollWindowInfoRepeat &&
                         !Solved(eSpecialTutorialStep::scrollWindowInfo))) {
        Remove();
        return;
    }
    UpdateVisible(false);
}

void ShowSpecialTutorial::OnEnable() {
    UpdateVisible(false);
    Tutorial::AddEventHandler(this);
}

void ShowSpecialTutorial::OnDisable() { Tutorial::RemoveEventHandler(this); }

void ShowSpecialTutorial::Update() { UpdateVisible(true); }

void ShowSpecialTutorial::UpdateVisible(bool fromUpdate) {
    ApplyVisible(!Tutorial::IsAnyTutorialDisplayedNow(this) && AncestorConditionHolds(), r.get());
    if (fromUpdate && solveOnScrollDownParent) ScrollCheck();
}

void ShowSpecialTutorial::ScrollCheck() {
    const Renderer* bottom = scrollCheckBottomMargin.get();
    const Renderer* top = scrollCheckTopMargin.get();
    const Camera* camera = MUI_Input::GetCamera();
    if (!bottom || !top || !camera) {
        Remove();
        return;
    }
    // The end of the content is not in view yet: the hint stays.
    const Bounds b = bottom->bounds();
    if (OffScreen(*camera, Vector3{b.center.x, b.center.y - b.extents.y, b.center.z + b.extents.z})) return;
    // The content's top has left the screen: it is longer than the screen and the player
    // scrolled to its end. A window that fits loses the hint for this time, unsolved.
    const Bounds t = top->bounds();
    if (OffScreen(*camera, Vector3{t.center.x, t.center.y + t.extents.y, t.center.z + t.extents.z}))
        Player::AddSolvedSpecialTutorialStep(ToInt(step));
    Remove();
}

void ShowSpecialTutorial::Remove() {
    Tutorial::RemoveEventHandler(this);
    Object::Destroy(gameObject());
}
