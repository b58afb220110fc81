/*
 * Turns a chat source's raw lines into text on a fixed column of widgets, and the input line into
 * a sent message. A refresh runs from FillChatLines through FillLineWidgets to
 * PrepareWrappedChatLines, which borrows the first widget to measure the wrapping. Lines and team
 * flags travel as parallel vectors, index by index, through all these steps. OnEnable must read
 * the normal text colour before the first refresh, because refreshing recolours the widgets.
 */
#include "multiplayer/ChatScreenKeyboard.h"

#include <algorithm>

#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/MUI_InputText.h"

namespace {
// Continuation pieces of a wrapped line begin with this.
constexpr std::string_view continuationIndent = " ";

// Gives at least one piece, even for empty text, so an empty chat line still takes up a row;
// "a\nb" gives "a" and "b".
std::vector<std::string> SplitAtLineFeeds(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

void ChatScreenKeyboard::Describe(TypeBuilder<ChatScreenKeyboard>& type) {
    type.Field("chatLines", &ChatScreenKeyboard::chatLines)
        .Field("inputLineOnly", &ChatScreenKeyboard::inputLineOnly)
        .Field("switchToKeyboard", &ChatScreenKeyboard::switchToKeyboard)
        .Field("textColorTeam", &ChatScreenKeyboard::textColorTeam)
        .Message("OnReceivedMultiplayerChat", &ChatScreenKeyboard::OnReceivedMultiplayerChat)
        .Message("OnSwitchInputOnlyChat", &ChatScreenKeyboard::OnSwitchInputOnlyChat);
}
REGISTER_COMPONENT(ChatScreenKeyboard, MUI_ScreenKeyboard)

void ChatScreenKeyboard::PrepareWrappedChatLines(TextMesh* measure, int maxLines, const std::vector<std::string>& lines,
                                                 const std::vector<bool>& teamOnly, std::vector<std::string>& outLines,
                                                 std::vector<bool>& outTeamOnly) {
    outLines.clear();
    outTeamOnly.clear();
    if (!measure) return;
    // The measuring widget is a visible one, so its text is kept here and put back, wrapped again,
    // at the end.
    const std::string remembered = measure->text();
    const auto wrap = [measure](const std::string& text) {
        measure->SetText(text);
        // Handlers of this message on the widget's object may rewrite its text with line feeds,
        // which is why the text is read back afterwards.
        measure->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
        return measure->text();
    };
    const auto limit = static_cast<size_t>(std::max(maxLines, 0));
    // Walks from the newest line back and inserts at the front, so the order stays oldest first.
    // With a limit of 3 and two lines of two pieces each, A1 A2 and B1 B2, the result is " A2",
    // "B1", " B2".
    for (size_t line = lines.size(); line-- > 0 && outLines.size() < limit;) {
        const std::vector<std::string> pieces = SplitAtLineFeeds(wrap(lines[line]));
        // A line without a matching flag counts as a normal one, so a shorter flag vector is never
        // read past its end.
        const bool flag = line < teamOnly.size() && teamOnly[line];
        for (size_t piece = pieces.size(); piece-- > 0 && outLines.size() < limit;) {
            outLines.insert(outLines.begin(), piece == 0 ? pieces[piece] : std::string(continuationIndent) + pieces[piece]);
            outTeamOnly.insert(outTeamOnly.begin(), flag);
        }
    }
    wrap(remembered);
}

void ChatScreenKeyboard::AppendChatLine(std::vector<std::string>& lines, std::vector<bool>& teamOnly,
                                        const std::string& line, bool isTeamOnly) {
    // One received line is one line: its own line ends would pass for lines of others.
    std::string kept = Utf16::Length(line) > maxLineLength ? Utf16::Substring(line, 0, maxLineLength) : line;
    // Each line end is replaced by one space, so the length after the cut stays the same.
    std::replace_if(kept.begin(), kept.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    lines.push_back(std::move(kept));
    teamOnly.push_back(isTeamOnly);
    teamOnly.resize(lines.size(), false);
    if (lines.size() > maxSourceLines) {
        // Both vectors lose the same number from the front, which keeps each flag beside its line;
        // 201 lines drop one.
        const auto drop = static_cast<std::ptrdiff_t>(lines.size() - maxSourceLines);
        lines.erase(lines.begin(), lines.begin() + drop);
        teamOnly.erase(teamOnly.begin(), teamOnly.begin() + drop);
    }
}

void ChatScreenKeyboard::FillLineWidgets(const std::vector<Ref<TextMesh>>& widgets, const std::vector<std::string>& lines,
                                         const std::vector<bool>& teamOnly, const Color& teamColour,
                                         const Color& normalColour) {
    if (widgets.empty()) return;
    std::vector<std::string> wrapped;
    std::vector<bool> wrappedTeamOnly;
    // A null first widget leaves `wrapped` empty, and the loop below then clears the other
    // widgets.
    PrepareWrappedChatLines(widgets[0].get(), static_cast<int>(widgets.size()), lines, teamOnly, wrapped,
                            wrappedTeamOnly);
    for (size_t i = 0; i < widgets.size(); ++i) {
        TextMesh* widget = widgets[i].get();
        // A null widget still uses up its index: the line meant for it is not shown, and the
        // others keep their places.
        if (!widget) continue;
        const bool shown = i < wrapped.size();
        widget->SetText(shown ? wrapped[i] : std::string());
        widget->SetColor(shown && wrappedTeamOnly[i] ? teamColour : normalColour);
    }
}

void ChatScreenKeyboard::FillChatLines() {
    const std::vector<std::string>* lines = GetChatLines();
    const std::vector<bool>* flags = GetChatLinesForTeamOnly();
    static const std::vector<std::string> noLines;
    static const std::vector<bool> noFlags;
    // Without a source every widget is emptied.
    FillLineWidgets(chatLines, lines && flags ? *lines : noLines, lines && flags ? *flags : noFlags, textColorTeam,
                    textColorNormal);
}

void ChatScreenKeyboard::CloseKeyboard() {
    MUI_InputText* line = inputText.get();
    if (!line) return;
    // A line holding only line ends trims to nothing and isn't sent, but the input is emptied all
    // the same.
    const std::string chat = TrimEndLineCharacters(line->GetText());
    if (!chat.empty()) SendChat(MultiplayerSession::FilterBadWordChat(chat));
    line->SetText(std::string(), 0);
}

void ChatScreenKeyboard::OnSwitchInputOnlyChat() {
    ChatScreenKeyboard* other = switchToKeyboard.get();
    if (!other) return;
    gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    showInputOnlyKeyboard = other->inputLineOnly;
}

void ChatScreenKeyboard::Awake() {
    for (const Ref<TextMesh>& widget : chatLines)
        if (widget) widget->SetText(std::string());
    if (inputLineOnly) errorMissingButtons = false;
}

void ChatScreenKeyboard::OnEnable() {
    MUI_ScreenKeyboard::OnEnable();
    if (MUI_InputText* line = inputText.get()) {
        if (!inputLineOnly) {
            line->SetKeyboardInputActive(true);
        } else {
            line->SetAllowInputInScreenKeyboard();
            if (!MUI_InputText::TouchScreenKeyboardSupported()) line->SetKeyboardInputActive(true);
        }
    }
    // Read only once: a refresh may paint this widget in the team colour, and a later reading
    // would then take that for the normal one.
    if (!chatLines.empty() && chatLines[0] && !textColorNormalInitialized) {
        textColorNormal = chatLines[0]->color();
        textColorNormalInitialized = true;
    }
    FillChatLines();
}
