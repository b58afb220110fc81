// The quest engine's test loading: the quest project and the English translation fetched
// from the test address instead of the built-in resources. Compiled only into builds made
// with the GALEBORN_QUEST_TEST_LOADING option (off by default, never in the game players
// run) and into the tests of this loader.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "frame/Trl.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/HttpAwait.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "quests/Project.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"

namespace {

// Bounds of the two downloads: well above the authored files.
constexpr std::size_t maxTestQuestsBytes = std::size_t{8} << 20;
constexpr std::size_t maxTestTranslationBytes = std::size_t{4} << 20;

// Drops what stands before the document when the text does not begin with '<': a byte
// order mark (three bytes in UTF-8), else the first character.
std::string WithoutLeadingMark(const std::string& text) {
    if (text.empty() || text[0] == '<') return text;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) return text.substr(3);
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.substr(std::min(length, text.size()));
}

}  // namespace

Routine QuestsManager::LoadTestProjectFromWWW() {
    // The online layer's rule: the test address is only ever asked over HTTPS, whose
    // peer and host name the HTTP client verifies.
    const std::string url = CloudSave_Utils::GetUrlWithSecureProtocol(testWWWPath + testQuestsFile);
    const std::shared_ptr<HttpRequest> quests = Http::Get(url, {}, maxTestQuestsBytes);
    co_await quests;

    bool loaded = false;
    if (!quests->error().empty()) {
        Log::Warning("QuestsManager: test quests from " + url + " failed: " + quests->error());
    } else {
        auto fetched = std::make_unique<Qorquest::Project>();
        if (fetched->LoadText(WithoutLeadingMark(quests->text()))) {
            project = std::move(fetched);
            currentTestSettingsFolder = nullptr;
            RefuseUnsafeRecordNames(*project->root);
            initialized = loaded = true;
        } else {
            Log::Error("QuestsManager: the test quests from " + url + " are no quest project; refused");
        }
    }

    if (loaded) {
        const std::string locUrl = CloudSave_Utils::GetUrlWithSecureProtocol(testWWWPath + testTranslationFile);
        const std::shared_ptr<HttpRequest> loc = Http::Get(locUrl, {}, maxTestTranslationBytes);
        co_await loc;
        if (loc->error().empty())
            Trl::SetLanguageFromText(loc->text(), false);
        else
            Log::Warning("QuestsManager: test translation from " + locUrl + " failed: " + loc->error());
    } else {
        Mission_UI::MessageBoxNoTranslate(
            "Failed to load test quests from server.\nQuests from apk will be used instead.", false, {});
        Init();
    }
    BuildCampaign();
    ContinueStart();
}
