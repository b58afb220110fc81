/*
 * Runs the story as one coroutine per page turn: Next counts step up, fades the old text out, then
 * either loads the game level or fades the new text in. The buttons stay off during the fades and
 * come back at the end, which keeps presses from starting a second turn on top of the first.
 */
#include "screens/IntroPage.h"

#include <string>

#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"

// The message name "Next" leads to OnNext, not to the coroutine Next.
void IntroPage::Describe(TypeBuilder<IntroPage>& type) {
    type.Field("text", &IntroPage::text)
        .Field("shadow", &IntroPage::shadow)
        .Field("next", &IntroPage::next)
        .Field("skip", &IntroPage::skip)
        .Field("speedAlpha", &IntroPage::speedAlpha)
        .Message("Next", &IntroPage::OnNext)
        .Message("SkipIntro", &IntroPage::SkipIntro);
}
REGISTER_COMPONENT(IntroPage, Component)

void IntroPage::Start() { StartCoroutine(Next()); }

void IntroPage::OnNext() { StartCoroutine(Next()); }

void IntroPage::SkipIntro() {
    Prefs::SetInt("SkippedIntro", 1);
    // Next adds one before it tests, so 3 becomes 4 and goes past the last page; at speed 3 a full
    // fade takes a third of a second.
    step = pages;
    speedAlpha = 3;
    StartCoroutine(Next());
}

float IntroPage::Alpha() const { return text ? text->color().a : 0; }

void IntroPage::SetAlpha(float alpha) {
    for (TextMesh* mesh : {text.get(), shadow.get()}) {
        if (!mesh) continue;
        Color c = mesh->color();
        c.a = alpha;
        mesh->SetColor(c);
    }
}

Routine IntroPage::Next() {
    ++step;
    if (next) next->SetActive(false);
    if (skip) skip->SetActive(false);
    if (step == 1) {
        SetAlpha(0);
    } else {
        for (float a = Alpha(); a > 0;) {
            a -= Time::deltaTime() * speedAlpha;
            SetAlpha(a);
            if (a > 0) co_await NextFrame{};
        }
    }
    if (step > pages) {
        LoadingLevel::LoadLevel(LoadingLevel::levelGame, true);
        co_return;
    }
    if (text) {
        text->SetText(Trl::Get("tOpeningStoryP" + std::to_string(step)));
        text->transform()->SetLocalScale(Vector3::one);
        if (shadow) shadow->SetText(text->text());
        text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    // A frame later the shadow is copied again, to pick up any change the TextChanged handlers
    // made to the text.
    co_await NextFrame{};
    if (text && shadow) shadow->SetText(text->text());
    for (float a = Alpha(); a < 1;) {
        co_await NextFrame{};
        a += Time::deltaTime() * speedAlpha;
        SetAlpha(a < 1 ? a : 1);
    }
    SetAlpha(1);
    Log::Info("IntroPage: page " + std::to_string(step) + " shown");
    if (next) next->SetActive(true);
    if (skip && step == 1) skip->SetActive(true);
}
