// The pickup notice shows the good's icon and its amount for three seconds, and a new
// notice starts the three seconds again.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/Window_PickupCargo.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"

namespace {

class Window_PickupCargoTest : public BroadsideFixture {};

TEST_F(Window_PickupCargoTest, TheNoticeShowsTheGoodAndItsAmountForThreeSeconds) {
    Window_PickupCargo::Show(ToInt(eCargo::wood), 3);  // no notice in the scene: nothing
    GameObject* go = GameObject::Create("PickupCargo");
    go->SetActive(false);
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(go->transform(), false);
    auto* w = go->AddComponent<Window_PickupCargo>();
    w->icon = icon;
    w->text = go->AddComponent<TextMesh>();
    go->SetActive(true);
    Frames(2);
    EXPECT_FALSE(icon->activeSelf()) << "hidden at start";

    Window_PickupCargo::Show(ToInt(eCargo::wood), 12);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(w->text->text(), "x12");
    Seconds(2);
    Window_PickupCargo::Show(ToInt(eCargo::rum), 4);
    Seconds(2.5f);
    EXPECT_TRUE(icon->activeSelf()) << "the second notice has its own three seconds";
    EXPECT_EQ(w->text->text(), "x4");
    Seconds(1.5f);
    EXPECT_FALSE(icon->activeSelf());
}

}  // namespace
