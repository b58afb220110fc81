#pragma once
// The base of the chat screens: the game's on-screen keyboard with a column of line widgets
// above its input line. It shows the newest lines of a chat source (the session's or the
// global room's, owned by the source) wrapped to the widgets' width, team-only lines in
// their own colour, and sends each entered line through the bad-word filter. Each chat
// comes as a full keyboard and as an input line only, switchable. A component of the chat
// keyboard's object in the lobby and the sea HUD.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "ui/MUI_ScreenKeyboard.h"

class TextMesh;
template <class T> class TypeBuilder;

class ChatScreenKeyboard : public MUI_ScreenKeyboard {
public:
    // A source keeps at most this many lines (the oldest go first), each cut to this many
    // UTF-16 units: a peer or the chat room decides what arrives, the device what it keeps.
    static constexpr size_t maxSourceLines = 200;
    static constexpr int maxLineLength = 512;

    // The newest display lines of `lines`, oldest on top, at most maxLines: each line is
    // wrapped by the measuring widget's line breaker, and continuation pieces begin with
    // one space. When the limit falls inside a line only its last pieces are kept.
    static void PrepareWrappedChatLines(TextMesh* measure, int maxLines, const std::vector<std::string>& lines,
                                        const std::vector<bool>& teamOnly, std::vector<std::string>& outLines,
                                        std::vector<bool>& outTeamOnly);
    // Wraps the lines to the first widget (as above, as many as there are widgets) and shows
    // them, team-only lines in teamColour and the rest in normalColour; the widgets below the
    // last line are emptied in normalColour.
    static void FillLineWidgets(const std::vector<Ref<TextMesh>>& widgets, const std::vector<std::string>& lines,
                                const std::vector<bool>& teamOnly, const Color& teamColour, const Color& normalColour);
    // Appends a received line to a source, cut to maxLineLength, its line ends made spaces,
    // dropping the oldest lines beyond maxSourceLines.
    static void AppendChatLine(std::vector<std::string>& lines, std::vector<bool>& teamOnly, const std::string& line,
                               bool isTeamOnly);

    // Shows the source's lines on the line widgets; no source clears them.
    void FillChatLines();
    // A chat source got a line while this screen is shown.
    void OnReceivedMultiplayerChat() { FillChatLines(); }
    // The enter key: sends the input line (when anything but line ends is left) and empties
    // it; the keyboard stays open. The own line shows when the source delivers it.
    void CloseKeyboard() override;
    // The switch button: the other variant of this chat opens instead, and every chat opens
    // in that variant from now on.
    void OnSwitchInputOnlyChat();

    virtual void SendChat(const std::string& text) { (void)text; }
    // The source's lines and team flags; none without a source.
    virtual const std::vector<std::string>* GetChatLines() const { return nullptr; }
    virtual const std::vector<bool>* GetChatLinesForTeamOnly() const { return nullptr; }

    void Awake() override;
    void OnEnable() override;

    std::vector<Ref<TextMesh>> chatLines;
    bool inputLineOnly = false;
    Ref<ChatScreenKeyboard> switchToKeyboard;
    // The variant every chat opens with, for the whole process.
    static inline bool showInputOnlyKeyboard = false;
    Color textColorTeam{0.4f, 1, 0.4f, 1};
    bool textColorNormalInitialized = false;
    Color textColorNormal;

    static void Describe(TypeBuilder<ChatScreenKeyboard>& type);
};
