/*
 * Polls the town and skill point state on a timer and writes the answer straight to the renderer.
 */
#include "ui/game/ShowWhenSkillPoints.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "state/Player.h"

REGISTER_COMPONENT(ShowWhenSkillPoints, Component)

void ShowWhenSkillPoints::Awake() {
    // Hidden until the first check, which comes half a second later, so the mark does not flash up
    // unchecked.
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
    time = Time::time() + checkInterval;
}

void ShowWhenSkillPoints::Update() {
    if (Time::time() < time) return;
    time = Time::time() + checkInterval;
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(Player::IsInTown() && Player::GetSkillPoints() > 0);
}
