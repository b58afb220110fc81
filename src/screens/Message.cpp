/*
 * Keeps one message object behind static calls that reach it through inst. Showing a text sets a
 * deadline and a flag; the next LateUpdate measures the text, fits the background and position to
 * it, and later hides both when the deadline has passed.
 */
#include "screens/Message.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "ui/MUI_data.h"

namespace {
// Local height of the message above the ship, in town and at sea.
constexpr float baseYInTown = 4.2f;
constexpr float baseYAtSea = 5.2f;
constexpr float defaultDelay = 10000.0f;
constexpr float hiddenFor = 100000.0f;
}  // namespace

void Message::Describe(TypeBuilder<Message>& type) {
    type.Field("text", &Message::text).Field("bkg", &Message::bkg);
}
REGISTER_COMPONENT(Message, Component)

void Message::Awake() {
    inst = this;
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
    // Taken before any ScopeOn can move the message, since ScopeOff needs the original holder.
    myParent = transform()->parent();
    HideLocal();
}

void Message::Show(const std::string& t) { Show(t, defaultDelay); }

void Message::Show(const std::string& t, float delay) {
    if (Message* m = inst.get()) m->ShowLocal(t, delay);
}

void Message::Hide() {
    if (Message* m = inst.get()) m->HideLocal();
}

void Message::ScopeOn() {
    Message* m = inst.get();
    if (m == nullptr || !m->myParent) return;
    Transform* holder = m->myParent.get();
    if (m->transform()->parent() == holder) m->transform()->SetParent(holder->parent());
}

void Message::ScopeOff() {
    Message* m = inst.get();
    if (m == nullptr || !m->myParent) return;
    m->transform()->SetParent(m->myParent.get());
}

void Message::ShowLocal(const std::string& t, float delay) {
    // Back to one first, because LateUpdate multiplies the scale by MUI_data::scale; without this
    // it would grow or shrink with every new text.
    transform()->SetLocalScale(Vector3::one);
    time = Time::time() + delay;
    if (text) {
        text->gameObject()->SetActive(true);
        text->SetText(t);
    }
    if (bkg) bkg->SetActive(true);
    updateBkg = true;
}

void Message::HideLocal() {
    // Moves the deadline far ahead, so that LateUpdate does not hide the message again each frame.
    time = Time::time() + hiddenFor;
    if (bkg) bkg->SetActive(false);
    if (text) text->gameObject()->SetActive(false);
}

void Message::LateUpdate() {
    if (updateBkg) {
        updateBkg = false;
        const Vector3 e = text ? text->bounds().extents : Vector3::zero;
        if (bkg) {
            // Extents are half sizes: a text with extents 3 and 0.5 gets a background of 6.5 by
            // 1.2.
            bkg->transform()->SetLocalScale(Vector3(2 * e.x + 0.5f, 2 * e.y + 0.2f, 1));
            if (bkg->activeInHierarchy())
                bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
        }
        const float s = MUI_data::scale;
        const float base = Player::IsInTown() ? baseYInTown : baseYAtSea;
        Vector3 p = transform()->localPosition();
        // Lowers the message by half its scaled height: at sea, with e.y 0.5 and scale 1, y is 5.2
        // - 0.5 = 4.7.
        p.y = base + 2 * e.y * s * -0.5f;
        transform()->SetLocalPosition(p);
        transform()->SetLocalScale(transform()->localScale() * s);
    }
    if (time < Time::time()) HideLocal();
}

REGISTER_TEST_RESET(Message)
