/*
 * Fills three parallel columns of text lines from the rows the service returns. Showing the window
 * blanks the lines and starts a request, whose reply goes through CallbackGetScoreLeaderboard to
 * SetLine; hiding it cancels the request.
 */
#include "online/Window_ChallangeLeaderboard.h"

#include <algorithm>

#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "online/WWWReplyResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"

void Window_ChallangeLeaderboard::Describe(TypeBuilder<Window_ChallangeLeaderboard>& type) {
    type.Field("positionsValues", &Window_ChallangeLeaderboard::positionsValues)
        .Field("playerNamesValues", &Window_ChallangeLeaderboard::playerNamesValues)
        .Field("pointsValues", &Window_ChallangeLeaderboard::pointsValues)
        .Field("ourScoreFontColor", &Window_ChallangeLeaderboard::ourScoreFontColor)
        .Field("ourScoreFontBold", &Window_ChallangeLeaderboard::ourScoreFontBold);
}
REGISTER_COMPONENT(Window_ChallangeLeaderboard, Component)

void Window_ChallangeLeaderboard::OnEnable() {
    // The lines' own colour is read once, before anything is painted. Later the first line may
    // carry the highlight colour, and reading it then would make that the normal one.
    if (!rememberedLook && !positionsValues.empty() && positionsValues[0]) {
        normalColor = positionsValues[0]->color();
        rememberedLook = true;
    }
    // An empty board clears the rows of the previous showing while the new ones are on their way.
    CallbackGetScoreLeaderboard({});
    const Ref<Window_ChallangeLeaderboard> self(this);
    request = Ref<MultiplayerWWW>(MultiplayerWWW::GetChallangeOfTheDayLeaderboard(
        true,
        [self](std::vector<LeaderboardScore> rows) {
            if (self) self->CallbackGetScoreLeaderboard(rows);
        },
        [](MultiplayerWWWErrorCode error) {
            // The lines were blanked before the request, so after an error the board stays empty.
            Log::Error("CallbackGetScoreLeaderboardError: " + std::string(ToString(error)));
        }));
}

void Window_ChallangeLeaderboard::OnDisable() {
    if (request) request->CancelRequest();
    request = nullptr;
}

void Window_ChallangeLeaderboard::SetLine(std::size_t i, const std::string& position, const std::string& name,
                                          const std::string& points, bool ours) {
    const Color colour = ours ? ourScoreFontColor : normalColor;
    const auto set = [&](const std::vector<Ref<TextMesh>>& lines, const std::string& text) {
        // The columns may differ in length or have unset lines, so each is checked on its own.
        if (i >= lines.size() || !lines[i]) return;
        // Empty text gets no bold tags, so a cleared line holds no markup.
        lines[i]->SetText(ours && ourScoreFontBold && !text.empty() ? "<b>" + text + "</b>" : text);
        lines[i]->SetColor(colour);
    };
    set(positionsValues, position);
    set(playerNamesValues, name);
    set(pointsValues, points);
}

void Window_ChallangeLeaderboard::CallbackGetScoreLeaderboard(const std::vector<LeaderboardScore>& rows) {
    const std::size_t count = std::max({positionsValues.size(), playerNamesValues.size(), pointsValues.size()});
    const uint32_t own = static_cast<uint32_t>(CloudSave_UserSession::logged_account_id);
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= rows.size()) {
            SetLine(i, "", "", "", false);
            continue;
        }
        const LeaderboardScore& row = rows[i];
        // Position 0 means that the player has no place yet: the position and the points both show
        // the "none" mark, even if the row has points.
        const bool placed = row.position != 0;
        // An own id of 0 matches no row, so without an account nothing is highlighted.
        SetLine(i, placed ? Trl::GetFormat("tNetPositionValueFormat", std::to_string(row.position)) : Trl::Get("tNetScoreNoneMark"),
                row.playerName, placed ? std::to_string(row.points) : Trl::Get("tNetScoreNoneMark"),
                own != 0 && row.account_id == own);
    }
}
