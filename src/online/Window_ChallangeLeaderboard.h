#pragma once
// The leaderboard of the challenge of the day: one line per row of the service's board
// (position, name, points), the logged-in account's row in its own colour and in bold.
// Asked for each time the window is shown; a pending request goes when it is hidden.
#include <string>
#include <vector>

#include "online/LeaderboardScore.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class MultiplayerWWW;
class TextMesh;
template <class T> class TypeBuilder;

class Window_ChallangeLeaderboard : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void CallbackGetScoreLeaderboard(const std::vector<LeaderboardScore>& rows);

    std::vector<Ref<TextMesh>> positionsValues;
    std::vector<Ref<TextMesh>> playerNamesValues;
    std::vector<Ref<TextMesh>> pointsValues;
    Color ourScoreFontColor{1, 0, 0, 1};
    bool ourScoreFontBold = true;

    static void Describe(TypeBuilder<Window_ChallangeLeaderboard>& type);

private:
    void SetLine(std::size_t i, const std::string& position, const std::string& name, const std::string& points,
                 bool ours);
    Ref<MultiplayerWWW> request;
    bool rememberedLook = false;
    Color normalColor{1, 1, 1, 1};
};
