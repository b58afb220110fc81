#pragma once
// The challenge of the day's window: today's task and progress, the ruby counts, and the
// leaderboard and player-name buttons for a logged-in account. Filled when shown.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class Window_ChallangeOfTheDay : public Component {
public:
    void OnEnable() override;

    Ref<TextMesh> textInfo;
    Ref<GameObject> leaderboardButton;
    Ref<GameObject> setPlayerNameButton;
    Ref<TextMesh> rubyCountInfo;

    static void Describe(TypeBuilder<Window_ChallangeOfTheDay>& type);
};
