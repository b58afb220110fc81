/*
 * Checks that a message sent by name reaches the handlers which components list in Describe, with
 * the argument fitted to the handler's parameter type. Handlers leave traces in public fields, and
 * the tests read those back together with the errors the fixture collects. Messages go to one
 * object, down through its descendants or up through its ancestors, and the counts show who
 * received them.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Recorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ui/BoolRef.h"
#include "ui/SendMessageParams.h"

namespace {
class Widget : public Component {
public:
    int clicks = 0;
    int value = 0;
    std::string text;
    GameObject* target = nullptr;
    void Click() { ++clicks; }
    void SetValue(int v) { value = v; }
    void SetText(const std::string& t) { text = t; }
    void IsDown(BoolRef& r) { r.val = true; }
    // Takes the record by reference, so the results land in the sender's own variable: ipar1 2 and
    // ipar2 3 come back as iret1 5, and fpar1 1.5 as fret1 3.
    void Sum(SendMessageParams& p) {
        p.iret1 = p.ipar1 + p.ipar2;
        p.bret1 = !p.bpar1;
        p.fret1 = p.fpar1 * 2;
    }
    void Aim(GameObject* go) { target = go; }
    void Place(const Vector3& v) { place = v; }
    Vector3 place;
    static void Describe(TypeBuilder<Widget>& type) {
        type.Message("Click", &Widget::Click)
            .Message("SetValue", &Widget::SetValue)
            .Message("SetText", &Widget::SetText)
            .Message("IsDown", &Widget::IsDown)
            .Message("Sum", &Widget::Sum)
            .Message("Aim", &Widget::Aim)
            .Message("Place", &Widget::Place);
    }
};
// Overrides a message of its base.
class LoudWidget : public Widget {
public:
    // Not virtual: it merely hides the base method, so Describe has to list "Click" again for the
    // message to arrive here. One message adds 10, not 11, because the base handler is not run as
    // well.
    void Click() { clicks += 10; }
    static void Describe(TypeBuilder<LoudWidget>& type) { type.Message("Click", &LoudWidget::Click); }
};
}  // namespace
REGISTER_COMPONENT(Widget, Component)
REGISTER_COMPONENT(LoudWidget, Widget)

class Messages : public CoreTest {};

TEST_F(Messages, ArgumentsOfEveryKindAndWrittenBackRecords) {
    GameObject* go = GameObject::Create("W");
    auto* w = go->AddComponent<Widget>();
    go->SendMessage("Click");
    go->SendMessage("Click", 5);  // a handler without parameter takes any argument
    go->SendMessage("SetValue", 42);
    go->SendMessage("SetText", "tHello");
    // The argument travels as a base pointer and must still arrive as the GameObject pointer that
    // Aim takes.
    go->SendMessage("Aim", static_cast<Object*>(go));
    EXPECT_EQ(w->clicks, 2);
    EXPECT_EQ(w->value, 42);
    EXPECT_EQ(w->text, "tHello");
    EXPECT_EQ(w->target, go);
    Vector3 spot{1, 2, 3};  // a vector variable travels as a value, not as a record
    go->SendMessage("Place", spot);
    EXPECT_EQ(w->place, spot);

    BoolRef ref;
    go->SendMessage("IsDown", ref, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(ref.val);
    SendMessageParams p;
    p.ipar1 = 2;
    p.ipar2 = 3;
    p.fpar1 = 1.5f;
    go->SendMessage("Sum", p);
    EXPECT_EQ(p.iret1, 5);
    // bpar1 was never set, so this result relies on its default being false.
    EXPECT_TRUE(p.bret1);
    EXPECT_FLOAT_EQ(p.fret1, 3.0f);
    EXPECT_TRUE(errors.empty());

    go->SendMessage("SetValue", "not an int");  // wrong kind: one error, no call
    EXPECT_EQ(w->value, 42);
    EXPECT_EQ(errors.size(), 1u);  // the failed call, nothing more
}

TEST_F(Messages, RequiredAndOptionalReceiversInactiveObjectsAndDisabledComponents) {
    GameObject* go = GameObject::Create("W");
    auto* w = go->AddComponent<Widget>();
    go->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(errors.empty());
    go->SendMessage("Nobody");
    // Must be an ASSERT: the next line reads errors[0], which would be out of range in an empty
    // list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nobody"), std::string::npos);

    w->SetEnabled(false);
    go->SendMessage("Click");  // disabled components still receive
    EXPECT_EQ(w->clicks, 1);
    go->SetActive(false);
    go->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);  // inactive: nothing
    EXPECT_EQ(w->clicks, 1);

    BoolRef ref;
    // No component here handles the name, so the record keeps its initial false and the sender can
    // read that as "no answer".
    GameObject::Create("Plain")->SendMessage("IsDown", ref, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(ref.val);
}

TEST_F(Messages, BroadcastReachesActiveDescendantsAndOverridesWin) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    auto* wr = root->AddComponent<Widget>();
    auto* wa = a->AddComponent<LoudWidget>();
    auto* wb = b->AddComponent<Widget>();
    root->BroadcastMessage("Click");
    EXPECT_EQ(wr->clicks, 1);
    EXPECT_EQ(wa->clicks, 10);
    EXPECT_EQ(wb->clicks, 1);
    b->SetActive(false);
    root->BroadcastMessage("Click");
    EXPECT_EQ(wb->clicks, 1);
    // From an inactive object the message still climbs to its active ancestors.
    b->SendMessageUpwards("Click");
    EXPECT_EQ(wb->clicks, 1);
    // Two broadcasts and one climb from b give 3 times 10. The root widget stands at 3 by now, and
    // the climb from a brings the two to 40 and 4.
    EXPECT_EQ(wa->clicks, 30);
    a->SendMessageUpwards("Click");
    EXPECT_EQ(wa->clicks, 40);
    EXPECT_EQ(wr->clicks, 4);
}
