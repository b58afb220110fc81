#pragma once
// The screen quick play shows from the start button until the match loads: what the lobby
// is doing (searching, joining, waiting for players, starting) with animated dots, the
// players who joined with their ships and round-trip times, one line about the match, and
// while the player waits alone in a session of its own, buttons for other sessions the
// master server gave. Its chat button blinks when a session chat line arrives. Lives with
// the lobby scene, on the waiting screen's object.
#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/ChatButtonBlink.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MultiplayerSession;
class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerWaitForQuickStartScreen : public Component {
public:
    // Rebuilds the status text and the other-session buttons.
    void UpdateInfo();
    // Rebuilds the line about the match.
    void UpdateGameInfo();
    void BlinkChatButton();
    void StepBlinkChatButton();

    void OnJoinOtherSession(int uid);
    void OnBack();
    void OnShowSessionChat();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<MultiplayerWaitForQuickStartScreen>& type);

    Ref<MultiplayerSession> session;
    Ref<TextMesh> textSession, textTips;
    // The texts of the other-session buttons; each button is its text's parent.
    std::vector<Ref<TextMesh>> sessionsButtonsTexts;
    int showOtherSessionsMaxTimeSec = 30;
    Ref<TextMesh> gameInfoText;
    std::vector<Ref<GameObject>> showChatButtonItems;
    std::string dotsSuffix = " .";

private:
    // The first line: the lobby's ship and tier, or empty without settings.
    std::string Head() const;
    // The joined players' lines; `joined` becomes 1 + their number.
    std::string JoinedPlayers(int& joined) const;
    std::string WaitingLine(int joined) const;
    // Fills the other-session buttons and appends their hint to `text`; false when none
    // was offered.
    bool OfferOtherSessions(std::string& text);
    void ShowSessionButtons(size_t from, bool on) const;

    float nextDotTime = 0;
    bool otherSessionsWereNotDisplayed = false;
    float showOtherSessionsStartTime = 0;
    bool otherSessionsMatchingTier = false;
    ChatButtonBlink chatBlink;
    // The status last written to the log.
    std::string loggedStatus;
};
