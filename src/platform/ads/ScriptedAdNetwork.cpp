/*
 * Plays an advertising network from the script fields and records what it was asked. Consent
 * answers and ad events go through the due queue, while loads wait in a list of their own that
 * counts down in Step. A filled load puts its format in the held set, which CanShow reads and
 * which Show or Release empties again.
 */
#include "platform/ads/ScriptedAdNetwork.h"

#include <algorithm>

namespace Ads {

namespace {
constexpr const char* noFill = "no fill";
}  // namespace

int ScriptedAdNetwork::Loads(Format format) const {
    return static_cast<int>(std::count_if(loads.begin(), loads.end(), [&](const auto& l) { return l.first == format; }));
}

ScriptedAdNetwork::LoadAnswer ScriptedAdNetwork::AnswerFor(Format format) const {
    const auto at = answers.find(format);
    return at == answers.end() ? LoadAnswer::Fill : at->second;
}

void ScriptedAdNetwork::Raise(Format format, AdEvent event, const std::string& info) {
    due.Add([this, format, event, info] {
        if (events) events->OnAdEvent(format, event, info);
    });
}

void ScriptedAdNetwork::UpdateConsentInfo(const ConsentRequest& request, Done done) {
    consentRequest = request;
    // The error text is read when the answer is raised, so a test can still change it after the
    // request.
    due.Add([this, done = std::move(done)] { done(consentInfoError.empty(), consentInfoError); });
}

void ScriptedAdNetwork::LoadAndShowConsentFormIfRequired(Done done) {
    due.Add([this, done = std::move(done)] { done(consentFormError.empty(), consentFormError); });
}

void ScriptedAdNetwork::ShowConsentForm(Done done) {
    ++consentFormsShown;
    due.Add([this, done = std::move(done)] { done(consentFormError.empty(), consentFormError); });
}

void ScriptedAdNetwork::Initialize(const std::vector<std::string>& testDevices,
                                   std::function<void(const std::string&)> done) {
    initializeTestDevices = testDevices;
    due.Add([this, done = std::move(done)] {
        initialized = true;
        done("scripted: ready");
    });
}

void ScriptedAdNetwork::Load(Format format, const std::string& adUnitId) {
    loads.emplace_back(format, adUnitId);
    // A load scripted as Never is recorded but gets no answer. With loadSteps 3 the answer comes
    // when the third countdown reaches 0; values below 1 count as 1.
    if (AnswerFor(format) != LoadAnswer::Never) pendingLoads.push_back({format, std::max(loadSteps, 1)});
}

void ScriptedAdNetwork::Show(Format format) {
    shows.push_back(format);
    // Showing uses up the held ad, so a second Show without a new load fails.
    if (!held.erase(format)) {
        Raise(format, AdEvent::FailedToShow, "no ad loaded");
        return;
    }
    Raise(format, AdEvent::Opened);
    for (AdEvent e : viewer) Raise(format, e);
}

void ScriptedAdNetwork::Release(Format format) {
    releases.push_back(format);
    held.erase(format);
}

void ScriptedAdNetwork::Step() {
    due.RaiseDue();
    std::vector<PendingLoad> answered;
    for (auto it = pendingLoads.begin(); it != pendingLoads.end();) {
        if (--it->stepsLeft > 0) {
            ++it;
            continue;
        }
        // Answers are collected first and raised after the loop, because a receiver may call Load
        // again, which grows pendingLoads and would invalidate the iterator.
        answered.push_back(*it);
        it = pendingLoads.erase(it);
    }
    for (const PendingLoad& p : answered) {
        // The script is asked again here, so the answer set at this moment decides; one changed to
        // Never since the load counts as no fill.
        const bool filled = AnswerFor(p.format) == LoadAnswer::Fill;
        // Held before the receiver is told, so that CanShow is already true inside OnAdLoaded.
        if (filled) held.insert(p.format);
        if (events) events->OnAdLoaded(p.format, filled, filled ? "" : noFill);
    }
}

}  // namespace Ads
