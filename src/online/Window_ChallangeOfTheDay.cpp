/*
 * Refreshes the window's texts and buttons from the challenge, the session and the player each
 * time it is enabled. Nothing is updated while it stays open, so a login or a ruby gained
 * meanwhile shows at the next enabling.
 */
#include "online/Window_ChallangeOfTheDay.h"

#include "frame/Trl.h"
#include "online/ChallangeOfTheDay.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"

void Window_ChallangeOfTheDay::Describe(TypeBuilder<Window_ChallangeOfTheDay>& type) {
    type.Field("textInfo", &Window_ChallangeOfTheDay::textInfo)
        .Field("leaderboardButton", &Window_ChallangeOfTheDay::leaderboardButton)
        .Field("setPlayerNameButton", &Window_ChallangeOfTheDay::setPlayerNameButton)
        .Field("rubyCountInfo", &Window_ChallangeOfTheDay::rubyCountInfo);
}
REGISTER_COMPONENT(Window_ChallangeOfTheDay, Component)

void Window_ChallangeOfTheDay::OnEnable() {
    if (textInfo) {
        const ChallangeOfTheDay* challenge = ChallangeOfTheDay::Instance();
        // Without a challenge object the text is emptied, so that no old task stays on show.
        textInfo->SetText(challenge ? challenge->GetWindowChallangeInfo() : std::string());
        // Sent after the new text is set, so a listener on that object reads the new one; having
        // no listener is fine.
        textInfo->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    // Both buttons follow the one login state read here.
    const bool loggedIn = CloudSave_UserSession::IsLoggedIn();
    if (leaderboardButton) leaderboardButton->SetActive(loggedIn);
    if (setPlayerNameButton) setPlayerNameButton->SetActive(loggedIn);
    if (rubyCountInfo)
        rubyCountInfo->SetText(Trl::GetFormat("tChallangeWindowRubyCountInfo", std::to_string(Player::GetRubyCount()),
                                              std::to_string(Player::GetTotalReceivedRubyCount())));
}
