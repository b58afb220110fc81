// The click widgets: the pressed look, sounds and disabling of MUI_click_Effect, the
// interface sound player, the call widgets and their setters, opening addresses, and
// showing and hiding objects behind a fade or a delay.
#include "WidgetFixture.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ui/BoolRef.h"
#include "ui/MUI_click_CallFunction.h"
#include "ui/MUI_click_CallFunction_Int.h"
#include "ui/MUI_click_CallFunction_Object.h"
#include "ui/MUI_click_CallFunction_SelfName.h"
#include "ui/MUI_click_CallFunction_String.h"
#include "ui/MUI_click_CallFunction_V3.h"
#include "ui/MUI_click_Effect.h"
#include "ui/MUI_click_OpenUrl.h"
#include "ui/MUI_click_ShowHideObjects.h"

namespace {

// What the call widgets send lands here.
class CallTarget : public Component {
public:
    // Each handler records its own name and its argument as text, so the one vector shows which
    // messages arrived, with what value and in what order.
    void Plain() { calls.push_back("Plain"); }
    void Number(int v) { calls.push_back("Number " + std::to_string(v)); }
    void Text(const std::string& v) { calls.push_back("Text " + v); }
    // A null object is recorded as "Thing none" instead of being dereferenced.
    void Thing(GameObject* go) { calls.push_back(std::string("Thing ") + (go ? go->name() : "none")); }
    // Only x is kept, cut to an int: {3, 0, 0} becomes "Point 3".
    void Point(const Vector3& v) { calls.push_back("Point " + std::to_string(static_cast<int>(v.x))); }
    std::vector<std::string> calls;
    // These names are what a call widget's functionToCall is matched against; a name not listed
    // here, like "Missing" further down, finds no receiver.
    static void Describe(TypeBuilder<CallTarget>& type) {
        type.Message("Plain", &CallTarget::Plain)
            .Message("Number", &CallTarget::Number)
            .Message("Text", &CallTarget::Text)
            .Message("Thing", &CallTarget::Thing)
            .Message("Point", &CallTarget::Point);
    }
};
REGISTER_COMPONENT(CallTarget, Component)

class ClickWidgetsTest : public WidgetTest {
public:
    // The interface sound player with two sounds: volumes 1 and 0.8.
    AudioSource* MakeSoundPlayer(const char* name = "Sound") {
        GameObject* go = GameObject::Create(name);
        // The object stays off until the source and the sound table are filled in, so whatever
        // runs at activation sees the finished set-up.
        go->SetActive(false);
        auto* src = go->AddComponent<AudioSource>();
        src->SetPlayOnAwake(false);
        auto* sound = go->AddComponent<MUI_Sound>();
        // Each entry is clip, volume and pitch, and its index is the number given to
        // MUI_Sound::Play: 0 is "tap", 1 is "chime".
        sound->soundParam = {{AudioClip::Create("tap", 4410, 1, 44100), 1, 1},
                             {AudioClip::Create("chime", 4410, 1, 44100), 0.8f, 1.5f}};
        go->SetActive(true);
        return src;
    }
    // A button with a renderer (material "Normal"), a collider and the pressed look.
    MUI_click_Effect* Button() {
        GameObject* go = Widget("Button", {1, 2, 0});
        auto* r = go->AddComponent<MeshRenderer>();
        // The effect is handed only the pressed and greyed materials, so the look it returns to
        // has to come from the renderer.
        r->SetSharedMaterial(normal);
        auto* effect = go->AddComponent<MUI_click_Effect>();
        effect->material = pressed;
        effect->materialDisabled = greyed;
        return effect;
    }
    // Three separate objects made alike: the tests compare pointers, so identity alone tells which
    // look is on.
    std::shared_ptr<Material> normal = std::make_shared<Material>("Unlit");
    std::shared_ptr<Material> pressed = std::make_shared<Material>("Unlit");
    std::shared_ptr<Material> greyed = std::make_shared<Material>("Unlit");
};

// Follows a press, a release and a click, first with the default settings and then with an offset
// and a click sound. The pressed scale is 0.95 on x and y only: {2, 3, 4} becomes {1.9, 2.85, 4}.
TEST_F(ClickWidgetsTest, APressShrinksTheButtonAndPlaysSoundZeroTheReleaseRestoresIt) {
    AudioSource* src = MakeSoundPlayer();
    MUI_click_Effect* effect = Button();
    Transform* t = effect->transform();
    t->SetLocalScale({2, 3, 4});
    effect->gameObject()->SendMessage("Down");
    EXPECT_EQ(t->localScale(), Vector3(1.9f, 2.85f, 4));
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0)) << "offset is cleared, offset2 is zero";
    EXPECT_EQ(effect->GetComponent<MeshRenderer>()->sharedMaterial(), pressed);
    ASSERT_TRUE(src->isPlaying());
    EXPECT_EQ(src->clip()->name(), "tap");
    // Silences the press sound, so that the isPlaying check after the release and the click can
    // only see a sound those two started.
    src->Stop();
    // The answer to a message comes back through the object passed with it: the receiver writes
    // val.
    BoolRef down;
    effect->gameObject()->SendMessage("IsDown", down);
    EXPECT_TRUE(down.val);

    effect->gameObject()->SendMessage("Up");
    EXPECT_EQ(t->localScale(), Vector3(2, 3, 4));
    EXPECT_EQ(effect->GetComponent<MeshRenderer>()->sharedMaterial(), normal);
    effect->gameObject()->SendMessage("Click");
    EXPECT_FALSE(src->isPlaying()) << "release and click play nothing by default";

    // A pressed button moves by offset2, here from y 2 to 1.5, and the release has to bring it
    // back.
    effect->offset2 = {0, -0.5f, 0};
    effect->SoundNumClick = 1;
    effect->gameObject()->SendMessage("Down");
    EXPECT_EQ(t->localPosition(), Vector3(1, 1.5f, 0));
    // Were the press applied twice, x would shrink to 1.9 * 0.95 = 1.805 and y would move to 1.
    effect->gameObject()->SendMessage("Down");
    EXPECT_EQ(t->localScale(), Vector3(1.9f, 2.85f, 4)) << "a second Down changes nothing";
    effect->gameObject()->SendMessage("Up");
    EXPECT_EQ(t->localPosition(), Vector3(1, 2, 0));
    effect->gameObject()->SendMessage("Click");
    EXPECT_EQ(src->clip()->name(), "chime");
    EXPECT_FLOAT_EQ(src->pitch(), 1.5f);
}

// The press must be undone before the greying; otherwise the button would stay shrunk while
// disabled. SetEnabled and SetDisabled are one switch with opposite senses, and Enable and Disable
// do the same without an argument.
TEST_F(ClickWidgetsTest, DisablingAPressedButtonRestoresItsLookThenGreysItAndSwitchesItsCollidersOff) {
    MUI_click_Effect* effect = Button();
    GameObject* go = effect->gameObject();
    auto* collider = go->GetComponent<BoxCollider>();
    go->SendMessage("Down");
    go->SendMessage("SetEnabled", false);
    EXPECT_FALSE(effect->down);
    EXPECT_EQ(go->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), greyed);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(effect->IsDisabled());
    go->SendMessage("Down");
    EXPECT_FALSE(effect->down) << "a disabled button ignores presses";
    go->SendMessage("SetDisabled", false);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), normal);
    go->SendMessage("Disable");
    go->SendMessage("Enable");
    EXPECT_TRUE(effect->IsEnabled());

    // With no receiver nobody writes val, so it keeps its initial false and the caller reads "not
    // down". DontRequireReceiver keeps the unanswered message from being an error.
    BoolRef none;
    GameObject::Create("Plain")->SendMessage("IsDown", none, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(none.val);

    // Hiding a pressed button only forgets the press.
    go->SendMessage("Down");
    go->SetActive(false);
    EXPECT_FALSE(effect->down);
    // The shrunk scale remains, unlike after SetEnabled(false), which put it back to 1.
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.95f, 0.95f, 1));
}

TEST_F(ClickWidgetsTest, InterfaceSoundsFollowTheSwitchAndTheVolumeAndOnePlayerLives) {
    AudioSource* src = MakeSoundPlayer();
    MUI_data::Set(eCheck::soundInterface, false);
    MUI_Sound::Play(1);
    EXPECT_FALSE(src->isPlaying());
    MUI_data::Set(eCheck::soundInterface, true);
    MUI_data::SetFloat(eSlider::volumeInterface, 0.5f);
    MUI_Sound::Play(1);
    EXPECT_TRUE(src->isPlaying());
    // The entry's own volume times the slider: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(src->volume(), 0.4f);
    src->Stop();
    // The table has two entries, so 2 is the first number past its end and -1 lies before its
    // start.
    MUI_Sound::Play(2);
    MUI_Sound::Play(-1);
    EXPECT_FALSE(src->isPlaying()) << "numbers outside the table play nothing";

    // A Ref reads as null once its object is destroyed, which a raw pointer could not show.
    Ref<AudioSource> second = MakeSoundPlayer("Sound2");
    // The destruction takes effect with the frame, so one has to run before the checks.
    Frame();
    EXPECT_FALSE(second) << "the later player destroyed itself";
    EXPECT_EQ(GameObject::Find("Sound2"), nullptr);
    MUI_Sound::Play(0);
    EXPECT_TRUE(src->isPlaying());

    // After a scene load the first player is still the one.
    Engine::Get().LoadSceneNow("Nothing");
    EXPECT_TRUE(MUI_Sound::instance);
}

TEST_F(ClickWidgetsTest, CallWidgetsSendTheirMessagesWithTheirArguments) {
    auto* target = GameObject::Create("Target")->AddComponent<CallTarget>();
    GameObject* other = GameObject::Create("Other");
    GameObject* row = GameObject::Create("Row7");
    // The click goes to the whole object, not to one component. That is why each widget on the row
    // is removed before the next is added: two present together would both answer.
    auto click = [](Component* c) { c->gameObject()->SendMessage("Click"); };

    auto* plain = row->AddComponent<MUI_click_CallFunction>();
    plain->functionToCall = "Plain";
    click(plain);
    ASSERT_EQ(logs.errors.size(), 1u);
    EXPECT_EQ(logs.errors[0], "Row7 - MUI:  no object to call");
    row->SendMessage("SetObjectToCall", static_cast<Object*>(target->gameObject()));
    // Removed at once, because no frame runs in this test to complete a deferred destruction.
    Object::DestroyImmediate(plain);

    auto* number = row->AddComponent<MUI_click_CallFunction_Int>();
    click(number);  // no target: nothing, and nothing logged
    row->SendMessage("MUI_SetObject", static_cast<Object*>(target->gameObject()));
    click(number);  // no method: nothing either
    row->SendMessage("MUI_SetFunction", "Number");
    row->SendMessage("MUI_SetParam", 42);
    click(number);
    Object::DestroyImmediate(number);

    auto* text = row->AddComponent<MUI_click_CallFunction_String>();
    text->objectToCall = target->gameObject();
    row->SendMessage("SetFunctionToCall", "Text");
    row->SendMessage("SetParam", "ahoy");
    click(text);
    Object::DestroyImmediate(text);

    auto* thing = row->AddComponent<MUI_click_CallFunction_Object>();
    thing->objectToCall = target->gameObject();
    thing->functionToCall = "Thing";
    row->SendMessage("SetParam", static_cast<Object*>(other));
    click(thing);
    Object::DestroyImmediate(thing);

    // Takes no parameter: it sends the name of the object it sits on, hence "Text Row7" below.
    auto* self = row->AddComponent<MUI_click_CallFunction_SelfName>();
    self->objectToCall = target->gameObject();
    self->functionToCall = "Text";
    click(self);
    Object::DestroyImmediate(self);

    auto* point = row->AddComponent<MUI_click_CallFunction_V3>();
    row->SendMessage("MUI_SetObject", static_cast<Object*>(target->gameObject()));
    row->SendMessage("MUI_SetFunction", "Point");
    row->SendMessage("MUI_SetParam", Vector3{3, 0, 0});
    click(point);

    // Comparing the whole vector also proves that the two early clicks, without a target and
    // without a method, sent nothing.
    EXPECT_EQ(target->calls,
              (std::vector<std::string>{"Number 42", "Text ahoy", "Thing Other", "Text Row7", "Point 3"}));
    // Still only the error of the first click; a setter message without a receiver would have
    // added another.
    EXPECT_EQ(logs.errors.size(), 1u);

    point->functionToCall = "Missing";
    click(point);
    ASSERT_EQ(logs.errors.size(), 2u) << "the call widgets require a receiver";
    EXPECT_NE(logs.errors[1].find("SendMessage Missing has no receiver"), std::string::npos);
}

TEST_F(ClickWidgetsTest, AddressButtonsOpenOnlyWebAddressesAndHideWhenTheirKeyIsMissing) {
    // An address starting with # is looked up as a key here. ForumUrl gives a web address, BadUrl
    // one with a refused scheme, and NoSuchKey is absent.
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(
        GameConfig::ReadConfigValues("ForumUrl = https://forum.galeborn.example.com/\nBadUrl = file:///etc/passwd\n"));
    GameConfig::isInitialized = true;
    struct Case {
        const char* url;
        // Whether the link object is still on after its activation; only a missing key switches it
        // off, while a refused address leaves it visible.
        bool active;
        std::vector<std::string> opened;
    } cases[] = {
        {"https://galeborn.example.com/news", true, {"https://galeborn.example.com/news"}},
        {"HTTP://galeborn.example.com", true, {"HTTP://galeborn.example.com"}},
        {"#ForumUrl", true, {"https://forum.galeborn.example.com/"}},
        {"#NoSuchKey", false, {}},
        {"#BadUrl", true, {}},
        {"javascript:alert(1)", true, {}},
        {"https://galeborn.example.com/a b", true, {}},
        {"https://", true, {}},
        {"http:///path", true, {}},
        {"", true, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Clears the objects and the opened addresses of the case before, so c.opened lists this
        // case alone; the config values survive it.
        Engine::Get().ResetForTests();
        GameObject* go = GameObject::Create("Link");
        // The key is checked when the object is switched on, so url must be set before that.
        go->SetActive(false);
        go->AddComponent<MUI_click_OpenUrl>()->url = c.url;
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.active);
        // The link with the missing key is off by now and may not answer, which is no error here.
        go->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
        EXPECT_EQ(Application::openedURLs(), c.opened);
    }
    // The Linux desktop build for the Steam store opens nothing.
    Engine::Get().ResetForTests();
    Platform::linuxStandalone = Platform::steam = true;
    auto* link = GameObject::Create("Link")->AddComponent<MUI_click_OpenUrl>();
    link->SendMessage("SetUrl", "https://galeborn.example.com/");
    link->Click();
    EXPECT_TRUE(Application::openedURLs().empty());
    // The same link opens its address once the flags are reset, so the platform is consulted at
    // each click and not stored at creation.
    Platform::ResetForTests();
    link->Click();
    EXPECT_EQ(Application::openedURLs().size(), 1u);
    // The config values are static and would otherwise reach later tests.
    GameConfig::ResetForTests();
}

TEST_F(ClickWidgetsTest, ShowHideSwapsAtOnceAfterFramesOrBehindAFadeAndIgnoresClicksMeanwhile) {
    GameObject* shown = GameObject::Create("Shown");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* swap = GameObject::Create("Swap")->AddComponent<MUI_click_ShowHideObjects>();
    swap->objectToHide = {shown};
    swap->objectToShow = {hidden};
    // Restores the two objects only; the delay and fade settings of the swap carry over from one
    // part to the next.
    auto reset = [&] {
        shown->SetActive(true);
        hidden->SetActive(false);
    };

    // With neither delay nor fade the swap happens inside Click, before any frame runs.
    swap->Click();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());

    reset();
    swap->delaySteps = 3;
    swap->Click();
    Frames(2);
    // If this click restarted the count, the swap would come in frame 5 instead of frame 3.
    swap->Click();  // busy: ignored
    EXPECT_TRUE(shown->activeSelf());
    Frame();
    EXPECT_FALSE(shown->activeSelf()) << "swapped in the third frame";
    EXPECT_FALSE(swap->busy);

    reset();
    swap->delaySteps = 0;
    swap->fadeTime = 0.5f;
    MUI_Fade::text = "a hint";
    swap->Click();
    EXPECT_TRUE(MUI_Fade::text.empty()) << "the fade shows no hint";
    ASSERT_TRUE(MUI_Fade::instance);
    EXPECT_FALSE(MUI_Fade::instance->fadeIn);
    swap->Click();
    // The swap is due at 0.5 - 0.05 = 0.45 s: 25 frames reach 0.4375 s, just short of it, and the
    // 26th reaches 0.455 s.
    for (int i = 0; i < 25; ++i) Frame(0.0175f);  // 0.4375 s
    EXPECT_TRUE(shown->activeSelf());
    Frame(0.0175f);  // 0.455 s: the swap is due at fade time less 0.05 s
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(MUI_Fade::instance->fadeIn);
    EXPECT_EQ(MUI_Fade::instance->black, 15 - 2) << "the fade-in began with this frame's passes";
    EXPECT_FALSE(swap->busy);

    reset();
    swap->DisableClick(true);
    swap->Click();
    EXPECT_TRUE(shown->activeSelf());
    swap->DisableClick(false);
    // The entry held the hidden object until now; the setter replaces it.
    swap->SetObjectToShow(shown);
    EXPECT_EQ(swap->objectToShow[0].get(), shown);
}

}  // namespace
