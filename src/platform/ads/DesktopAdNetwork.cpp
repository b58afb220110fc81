/*
 * Answers every request that has a reply by queueing it for a later Step, so callers are not
 * called back from inside their own call. The two start-up consent steps report success, while the
 * reopened form, loads and shows fail with the noNetwork text.
 */
#include "platform/ads/DesktopAdNetwork.h"

namespace Ads {

void DesktopAdNetwork::UpdateConsentInfo(const ConsentRequest&, Done done) {
    due.Add([done = std::move(done)] { done(true, ""); });
}

void DesktopAdNetwork::LoadAndShowConsentFormIfRequired(Done done) {
    due.Add([done = std::move(done)] { done(true, ""); });
}

void DesktopAdNetwork::ShowConsentForm(Done done) {
    due.Add([done = std::move(done)] { done(false, noNetwork); });
}

void DesktopAdNetwork::Initialize(const std::vector<std::string>&, std::function<void(const std::string&)> done) {
    due.Add([done = std::move(done)] { done(noNetwork); });
}

void DesktopAdNetwork::Load(Format format, const std::string&) {
    due.Add([this, format] {
        // The receiver is looked up when the answer is raised; with none set by then, the answer
        // is dropped.
        if (events) events->OnAdLoaded(format, false, noNetwork);
    });
}

void DesktopAdNetwork::Show(Format format) {
    due.Add([this, format] {
        if (events) events->OnAdEvent(format, AdEvent::FailedToShow, noNetwork);
    });
}

}  // namespace Ads
