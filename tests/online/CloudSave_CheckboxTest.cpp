// Tests of the cloud toolkit's checkbox: a click toggles it and tells the bound object,
// with the box itself, its text parameter or its new state, in that order of preference.
#include <gtest/gtest.h>

#include <string>

#include "online/CloudSave_Checkbox.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

// Records what the checkbox sent.
class CheckboxListener : public Component {
public:
    // Each handler takes another parameter type and writes its own prefix, so the recorded string
    // shows both which one ran and what it was given.
    void OnState(bool on) { got = on ? "state true" : "state false"; }
    void OnText(const std::string& text) { got = "text " + text; }
    void OnObject(Object* o) {
        // The cast yields null for a null pointer or another kind of object, which is then
        // recorded as "object none".
        auto* box = dynamic_cast<CloudSave_Checkbox*>(o);
        got = box ? "object " + box->gameObject()->name() : "object none";
    }
    std::string got;
    // Binds the handlers to the names that the checkbox uses as text in functionToCall.
    static void Describe(TypeBuilder<CheckboxListener>& type) {
        type.Message("OnState", &CheckboxListener::OnState)
            .Message("OnText", &CheckboxListener::OnText)
            .Message("OnObject", &CheckboxListener::OnObject);
    }
};
REGISTER_COMPONENT(CheckboxListener, Component)

namespace {

TEST(CloudSave_Checkbox, AClickTogglesAndTellsTheBoundObject) {
    // The last row sets both the text "RU" and the object flag, and the box wins; the first has
    // neither, which leaves the new state.
    struct Case {
        const char* name;
        const char* function;
        const char* param;
        bool withObject;
        const char* got;
    } cases[] = {
        {"the new state", "OnState", "", false, "state true"},
        {"the text parameter", "OnText", "RU", false, "text RU"},
        {"the box itself before the text", "OnObject", "RU", true, "object Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's objects, so each row starts with an unchecked box.
        Engine::Get().ResetForTests();
        auto* listener = GameObject::Create("Listener")->AddComponent<CheckboxListener>();
        auto* box = GameObject::Create("Box")->AddComponent<CloudSave_Checkbox>();
        box->objectToCall = listener->gameObject();
        box->functionToCall = c.function;
        box->functionCallParam = c.param;
        box->SetCallbackWithObject(c.withObject);
        // Sent by name and not called directly, so the "Click" message binding is tested too.
        box->gameObject()->SendMessage("Click");
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(listener->got, c.got);
    }
    Engine::Get().ResetForTests();
    auto* box = GameObject::Create("Alone")->AddComponent<CloudSave_Checkbox>();
    box->Click();
    box->Click();
    EXPECT_FALSE(box->isChecked()) << "toggled twice, without a bound object";
    Engine::Get().ResetForTests();
}

}  // namespace
