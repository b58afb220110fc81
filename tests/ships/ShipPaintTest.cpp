// The paint of a live ship: the custom colour slots reach the hull halves, their children,
// the extra hull parts, the rig wood and the sails as the slot table says (short arrays
// leave the extra parts alone), and read back; the repaint price counts changed slots by
// the ship's size and rig, rounded half to even; figureheads are placed on the recorded
// mount, removed, kept, and tinted by the hull when their colour is opaque black; a
// preset number outside 0..31 is refused; older colour lists are widened at spawn.
#include <gtest/gtest.h>

#include "looks/Galion.h"
#include "looks/RigElement.h"
#include "looks/Sail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "state/GalionModel.h"
#include "state/ShipCustomizationData.h"
#include "support/BroadsideFixture.h"
#include "support/LogCapture.h"

namespace {

// Gives each channel its own value, so a swapped channel fails a check: C(0.4) is red 0.4, green
// 0.2, blue 0.1, alpha 1.
Color C(float v) { return Color{v, v / 2, v / 4, 1}; }

// Slot i has red 0.05 × (i + 1): slot 0 is 0.05, slot 6 is 0.35, slot 9 is 0.5. Neighbouring slots
// lie far further apart than ExpectColor's tolerance, so a colour that lands on the wrong part is
// caught.
std::vector<Color> Slots(size_t n) {
    std::vector<Color> c;
    for (size_t i = 0; i < n; ++i) c.push_back(C(0.05f * float(i + 1)));
    return c;
}

void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

// Makes a new material for each part. If parts shared one, painting one of them would show on the
// others and the checks for untouched parts would mean nothing.
MeshRenderer* Part(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>("Galeborn/ShipHull"));
    return r;
}

// Sets out a player ship and hangs known parts on it: a child of the right hull half, two pieces
// of rig wood and one piece of wood that is not rig. The tests check the paint on these parts
// instead of relying on what the sloop's model happens to carry.
class ShipPaintTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        ship = SetOut(playerParty);
        // A fatal failure here keeps the test body from running, so the tests use ship and right
        // without checking them again.
        ASSERT_NE(ship, nullptr);
        right = ship->hullForDestruction.get();
        ASSERT_NE(right, nullptr);
        rightChild = Part("Cabin", right->transform());
        // A recognisable _ColorS on the right half. No slot holds it, so when the cabin or an
        // extra part shows this colour after painting, it was taken from the right half.
        right->material()->SetColor("_ColorS", Color{0.9f, 0.8f, 0.7f, 1});
        // Rig wood: an object named "Rig" and a rig element, each with a wood material.
        for (const char* name : {"Rig", "Mast_test"}) {
            MeshRenderer* r = Part(name, ship->transform());
            r->sharedMaterial()->SetName("Wood_Rig_1");
            // Two ways to count as rig wood: "Rig" by its object name, "Mast_test" by its rig
            // element alone. The name is wrapped in std::string because comparing two char
            // pointers would compare addresses, not text.
            if (std::string(name) != "Rig") r->gameObject()->AddComponent<RigElement>();
            woods.push_back(r);
        }
        planks = Part("Planks", ship->transform());
        planks->sharedMaterial()->SetName("Wood_Rig_2");
        ASSERT_FALSE(woods.empty());
    }
    // Not part of SetUp, because the extra part changes what the ship reads back: ten slots with
    // it, seven without.
    void AddExtra() {
        ship->hullExtra = Part("Extra", ship->hull.get());
        extraChild = Part("ExtraChild", ship->hullExtra->transform());
    }
    Ship* ship = nullptr;
    MeshRenderer* right = nullptr;
    MeshRenderer* rightChild = nullptr;
    MeshRenderer* extraChild = nullptr;
    std::vector<MeshRenderer*> woods;
    MeshRenderer* planks = nullptr;  // wood, but neither "Rig" nor a rig element
};

TEST_F(ShipPaintTest, SlotsReachTheirPartsByTheTableAndReadBack) {
    AddExtra();
    const Color deckBefore = right->material()->GetColor("_Color1");
    ship->SetCustomColors(Slots(6));
    ExpectColor(right->material()->GetColor("_Color1"), deckBefore, "6 slots change nothing");

    const std::vector<Color> c = Slots(10);
    ship->SetCustomColors(c);
    Material* hull = right->material().get();
    ExpectColor(hull->GetColor("_Color1"), c[0], "deck");
    ExpectColor(hull->GetColor("_Color2"), c[1], "hull");
    ExpectColor(hull->GetColor("_Color3"), c[2], "rim");
    ExpectColor(hull->GetColor("_Color4"), c[3], "side");
    // Children take the slots in another order than the hull half: rim (slot 2) in _Color1, hull
    // (slot 1) in _Color2, side (slot 3) in _Color3. With these colours their reds are 0.15, 0.1
    // and 0.2.
    Material* cabin = rightChild->material().get();
    ExpectColor(cabin->GetColor("_Color1"), c[2], "child 1 = rim");
    ExpectColor(cabin->GetColor("_Color2"), c[1], "child 2 = hull");
    ExpectColor(cabin->GetColor("_Color3"), c[3], "child 3 = side");
    ExpectColor(cabin->GetColor("_ColorS"), Color{0.9f, 0.8f, 0.7f, 1}, "the right half's _ColorS");
    for (MeshRenderer* w : woods) {
        ExpectColor(w->material()->GetColor("_Color2"), c[4], "mast");
        ExpectColor(w->material()->GetColor("_Color4"), c[5], "boom");
    }
    // Nothing set _Color2 on this material, so it still reads as all zeros. Painting by the
    // material's name alone would colour it too.
    ExpectColor(planks->sharedMaterial()->GetColor("_Color2"), Color{0, 0, 0, 0}, "not rig wood");
    for (Sail* s : ship->GetComponentsInChildren<Sail>()) ExpectColor(s->r->material()->color(), c[6], "sail");
    // The extra part and its child use slots 7, 8 and 9 for _Color2, _Color1 and _Color3, so the
    // slot order does not follow the property numbers.
    for (MeshRenderer* e : {ship->hullExtra.get(), extraChild}) {
        ExpectColor(e->material()->GetColor("_Color2"), c[7], "extra cabin");
        ExpectColor(e->material()->GetColor("_Color1"), c[8], "extra rim");
        ExpectColor(e->material()->GetColor("_Color3"), c[9], "extra side");
    }
    const std::vector<Color> back = ship->GetCustomColors();
    ASSERT_EQ(back.size(), 10u);
    for (size_t i = 0; i < back.size(); ++i) ExpectColor(back[i], c[i], ("slot " + std::to_string(i)).c_str());
}

TEST_F(ShipPaintTest, ShortArraysLeaveTheExtraPartsAloneOrPaintOnlyTheirCabin) {
    AddExtra();
    // A grey with equal channels, which Slots can't produce, so any painting of these properties
    // shows.
    const Color untouched{0.3f, 0.3f, 0.3f, 1};
    ship->hullExtra->material()->SetColor("_Color1", untouched);
    ship->hullExtra->material()->SetColor("_Color2", untouched);
    ship->SetCustomColors(Slots(7));
    ExpectColor(ship->hullExtra->material()->GetColor("_Color2"), untouched, "7 slots");
    const std::vector<Color> c = Slots(8);
    ship->SetCustomColors(c);
    ExpectColor(ship->hullExtra->material()->GetColor("_Color2"), c[7], "8 slots: _Color2");
    ExpectColor(ship->hullExtra->material()->GetColor("_Color1"), untouched, "8 slots: _Color1 untouched");
    ExpectColor(ship->hullExtra->material()->GetColor("_ColorS"), Color{0.9f, 0.8f, 0.7f, 1}, "8 slots: _ColorS");
    // The count follows the ship's parts, not the length of the list last set: eight slots were
    // given, yet ten are read back, and seven once the extra part is gone.
    EXPECT_EQ(ship->GetCustomColors().size(), 10u);
    ship->hullExtra = nullptr;
    EXPECT_EQ(ship->GetCustomColors().size(), 7u);

    ship->canChangeColor = false;
    ship->SetCustomColors(Slots(10));
    ExpectColor(right->material()->GetColor("_Color1"), c[0], "a model that takes no colours keeps them");
}

TEST_F(ShipPaintTest, RepaintPriceCountsChangedSlotsRoundedHalfToEven) {
    const std::vector<Color> before(7, Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(ship->GetRepaintShipPrice(before, before, 0, 0, false, false), 0);
    std::vector<Color> sails = before;
    sails[6] = Color{1, 0, 0, 1};
    // The sloop carries two sails: its main sail and its jib.
    EXPECT_EQ(ship->GetRepaintShipPrice(before, sails, 0, 0, false, false), 2);
    std::vector<Color> nearly = before;
    // An exact comparison would charge for this slot.
    nearly[0].r += 5e-6f;  // squared distance 2.5e-11: the same colour
    EXPECT_EQ(ship->GetRepaintShipPrice(before, nearly, 0, 0, false, false), 0);

    std::vector<Color> deck = before;
    deck[0] = Color{0, 0, 0, 1};
    // The two sizes together pin the rounding: 2.5 gives 2 and 3.5 gives 4. Rounding half up would
    // give 3 for the first, and cutting off the fraction would give 3 for the second.
    ship->sizeV = Vector3{62.5f, 1, 1};  // deck term 62.5 x 1 x 0.04 = 2.5
    EXPECT_EQ(ship->GetRepaintShipPrice(before, deck, 0, 0, false, false), 2);
    ship->sizeV = Vector3{87.5f, 1, 1};  // 3.5
    EXPECT_EQ(ship->GetRepaintShipPrice(before, deck, 0, 0, false, false), 4);
    // The other charges, 73 in all, join the deck's price after it is rounded: 3.5 becomes 4, and
    // 4 + 73 = 77. Rounding the whole sum, 76.5, half to even would give 76.
    EXPECT_EQ(ship->GetRepaintShipPrice(before, deck, 2, 1, true, true), 4 + 20 + 3 + 40 + 10);
}

TEST_F(ShipPaintTest, FigureheadsGoOnTheMountAndFollowTheHullWhenOpaqueBlack) {
    const std::vector<Ref<GalionModel>>& all = ShipCustomizationData::GetGalions();
    ASSERT_FALSE(all.empty());
    const int uid = all.front()->uid;
    // The model's own figurehead and its recorded mount go first: the test sets a mount of
    // its own.
    if (Galion* own = ship->GetComponentInChildren<Galion>()) Object::DestroyImmediate(own->gameObject());
    // Clears the recorded mount as well as the object, so the next call has nowhere to place a
    // figurehead.
    ship->haveGalion = false;
    ship->galionParent = nullptr;
    ship->SetGalion(uid, Color{1, 0, 0, 1});
    EXPECT_EQ(ship->GetComponentInChildren<Galion>(), nullptr) << "no mount recorded: nothing placed";

    GameObject* mount = GameObject::Create("Figurehead");
    mount->transform()->SetParent(ship->hull.get(), false);
    mount->transform()->SetLocalPosition(Vector3{0, 1, 4});
    mount->AddComponent<Galion>();
    // Records the mount's parent and local position from the Galion found on the ship, then
    // removes that figurehead. The z of 4 checked below shows that the place outlives the object
    // it was read from.
    ship->InitGalion();
    EXPECT_TRUE(ship->CanChangeGalion());
    EXPECT_EQ(ship->GetComponentInChildren<Galion>(), nullptr) << "the model's own figurehead goes";

    right->material()->SetColor("_Color2", Color{0.2f, 0.4f, 0.6f, 1});
    // Black with alpha exactly 1 stands for "follow the hull": the figurehead takes the right
    // half's _Color2, and its colour reads back with alpha 0, not the hull's 1. At alpha 0.99 the
    // black is taken literally.
    ship->SetGalion(uid, Color{0, 0, 0, 1});
    Galion* placed = ship->GetComponentInChildren<Galion>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->parent(), ship->hull.get());
    EXPECT_NEAR(placed->transform()->localPosition().z, 4, 1e-5f);
    EXPECT_EQ(ship->GetCurrentGalionUIDForUI(), uid);
    ExpectColor(ship->GetCurrentGalionColorForUI(), Color{0.2f, 0.4f, 0.6f, 0}, "opaque black follows the hull");

    ship->SetGalion(uid, Color{0, 0, 0, 0.99f});
    ExpectColor(ship->GetCurrentGalionColorForUI(), Color{0, 0, 0, 0}, "nearly opaque black paints black");
    ship->SetGalion(-2, Color{});
    EXPECT_EQ(ship->GetCurrentGalionUIDForUI(), uid) << "-2 keeps it";
    ship->SetGalion(-1, Color{});
    EXPECT_EQ(ship->GetCurrentGalionUIDForUI(), -1) << "-1 removes it";
    // Puts a figurehead back first. Without it, the unknown uid would have nothing to remove and
    // the last check would prove nothing.
    ship->SetGalion(uid, Color{});
    ship->SetGalion(123456, Color{});
    EXPECT_EQ(ship->GetComponentInChildren<Galion>(), nullptr) << "an unknown uid removes and adds none";
}

TEST_F(ShipPaintTest, PresetsOutsideTheTableAreRefused) {
    // Must exist before the first SetColor, since the test counts errors over the whole run: none
    // for the 32 valid presets, then one for each of the three refused.
    LogCapture log;
    // Every preset of the table has its hull material, with the four colours the repaint
    // screen's swatches read.
    for (int p = 0; p < 32; ++p) {
        ship->SetColor(p);
        const std::shared_ptr<Material> hull = ship->hullForDestruction->sharedMaterial();
        ASSERT_NE(hull, nullptr) << p;
        EXPECT_EQ(hull->name(), "Hull_" + std::to_string(p));
        EXPECT_TRUE(hull->HasProperty("_Color4")) << p;
    }
    EXPECT_TRUE(log.errors.empty());
    ship->SetColor(3);
    EXPECT_EQ(ship->manifest->color, 3);
    // Tries the number just below the range, the first one past it and one far beyond; each must
    // leave the recorded 3 in place.
    for (int bad : {-1, 32, 1000}) ship->SetColor(bad);
    EXPECT_EQ(ship->manifest->color, 3);
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(ShipPaintTest, OlderColourListsWidenFromTheExtraPart) {
    AddExtra();
    // Each property gets its own red (0.1, 0.2, 0.3), so a widened slot tells which property it
    // was filled from.
    Material* extra = ship->hullExtra->sharedMaterial().get();
    extra->SetColor("_Color1", Color{0.1f, 0, 0, 1});
    extra->SetColor("_Color2", Color{0.2f, 0, 0, 1});
    extra->SetColor("_Color3", Color{0.3f, 0, 0, 1});
    Manifest& m = *ship->manifest;
    // Slots 7 to 9 come from the list itself here, with reds 0.1, 0.15 and 0.2; the extra part's
    // own colours are not used.
    m.customColors = Slots(7);
    m.WidenCustomColors(*ship);
    ASSERT_EQ(m.customColors->size(), 10u);
    ExpectColor((*m.customColors)[7], (*m.customColors)[1], "7 without a second part: copies of 1..3");
    ExpectColor((*m.customColors)[9], (*m.customColors)[3], "slot 9");

    m.customColors = Slots(8);
    m.WidenCustomColors(*ship);
    ExpectColor((*m.customColors)[7], Slots(8)[7], "8: the old eighth stays");
    ExpectColor((*m.customColors)[8], Color{0.1f, 0, 0, 1}, "8: _Color1");
    ExpectColor((*m.customColors)[9], Color{0.3f, 0, 0, 1}, "8: _Color3");

    // The second part only switches the source: slot 7 now gets 0.2 from the first extra part's
    // _Color2, as the new part's material has no colours set.
    ship->hullExtra2 = Part("Extra2", ship->hull.get());
    m.customColors = Slots(7);
    m.WidenCustomColors(*ship);
    ExpectColor((*m.customColors)[7], Color{0.2f, 0, 0, 1}, "7 with a second part: _Color2");

    m.customColors = Slots(10);
    m.WidenCustomColors(*ship);
    ExpectColor((*m.customColors)[9], Slots(10)[9], "10 stay as they are");
}

}  // namespace
