// The small widgets of the cloud screens: the info line, the self-translating text, the
// line-wrapping text under its own name and the message-only request callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/CloudSave_CoroutineCallback_InfoOnly.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_InfoMessage.h"
#include "online/CloudSave_Translate.h"
#include "online/CloudSave_setup_LineBreak.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/render/TextMesh.h"

namespace {

// Stands in for a screen's callback and keeps what it was told, in order. A warning gets a "!" at
// its end, and a two-part message is joined with "+" and sent through the one-part method, so it
// is marked the same way.
class Recorder : public CloudSave_CoroutineCallback {
public:
    void OnStartCoroutine(CloudSave_ServerCoroutine*) override { events.push_back("start"); }
    void OnEndCoroutine(CloudSave_ServerCoroutine*) override { events.push_back("end"); }
    void InfoMessage(const std::string& m, bool w) override { events.push_back(m + (w ? "!" : "")); }
    void InfoMessage(const std::string& a, const std::string& b, bool w) override { InfoMessage(a + "+" + b, w); }
    std::vector<std::string> events;
};

class CloudSave_WidgetsTest : public ::testing::Test {
protected:
    // TranslatedText counts on finding no game adapter at its start, so state is reset on both
    // sides of each test.
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override { TestResets::RunAll(); }
};

TEST_F(CloudSave_WidgetsTest, InfoOnlyPassesOnMessagesOnly) {
    Recorder base;
    CloudSave_CoroutineCallback_InfoOnly info(&base);
    // The start and end calls must leave no trace in the recorder, while both forms of message
    // arrive with their warning flag intact.
    info.OnStartCoroutine(nullptr);
    info.InfoMessage("tA", true);
    info.InfoMessage("tB", "x", false);
    info.OnEndCoroutine(nullptr);
    EXPECT_EQ(base.events, (std::vector<std::string>{"tA!", "tB+x"}));
    CloudSave_CoroutineCallback_InfoOnly none(nullptr);
    none.InfoMessage("tA", true);  // nobody to tell
}

// ShowText drives the line's own visibility as well as the text, the colour and the icon. The text
// and icon are separate objects here, not children of the line, so their states can be checked
// apart from it.
TEST_F(CloudSave_WidgetsTest, InfoLine) {
    GameObject* line = GameObject::Create("Info");
    auto* info = line->AddComponent<CloudSave_InfoMessage>();
    info->text = GameObject::Create("Text")->AddComponent<TextMesh>();
    GameObject* icon = GameObject::Create("Icon");
    info->warningIcon = icon;

    info->ShowText("Bad mail", true);
    EXPECT_TRUE(line->activeSelf());
    EXPECT_EQ(info->GetText(), "Bad mail");
    EXPECT_TRUE(info->IsWarning());
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(info->text->color(), info->textColorWarning);

    // An empty text hides the line and drops the warning state, even though the call asks for a
    // warning.
    info->ShowText("", true);
    EXPECT_FALSE(line->activeSelf());
    EXPECT_FALSE(info->IsWarning());
    EXPECT_EQ(info->GetText(), "");
    EXPECT_TRUE(icon->activeSelf());  // left as it was

    info->ShowText("Sent", false);
    EXPECT_TRUE(line->activeSelf());
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(info->text->color(), info->textColorInfo);
}

TEST_F(CloudSave_WidgetsTest, TranslatedText) {
    GameObject* label = GameObject::Create("Label");
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->SetText("Gold");
    auto* translate = label->AddComponent<CloudSave_Translate>();
    translate->TranslateText();
    EXPECT_FALSE(translate->IsTranslated()) << "no game adapter yet";
    GameObject::Create("Adapter")->AddComponent<CloudSave_Game>();
    // The earlier attempt without an adapter must not count as done, so the same call succeeds
    // once the adapter exists.
    translate->TranslateText();
    EXPECT_TRUE(translate->IsTranslated());
    EXPECT_EQ(translate->oryginalText, "Gold");
    EXPECT_EQ(mesh->text(), "Gold");  // not a key: unchanged
    mesh->SetText("tNoSuchKeyHere");
    // Starting over takes the mesh's present text as the new original; otherwise "Gold" would
    // remain the source. A key with no translation is shown as it is.
    translate->TranslateFromStart();
    EXPECT_EQ(translate->oryginalText, "tNoSuchKeyHere");
    EXPECT_EQ(mesh->text(), "tNoSuchKeyHere");
}

TEST_F(CloudSave_WidgetsTest, LineBreakUnderItsOwnName) {
    // The component is created by its name as a string, so this covers the registration of that
    // name. The cast then shows that the object works as an MUI_setup_LineBreak.
    Component* c = GameObject::Create("Wrap")->AddComponent("CloudSave_setup_LineBreak");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<MUI_setup_LineBreak*>(c), nullptr);
}

}  // namespace
