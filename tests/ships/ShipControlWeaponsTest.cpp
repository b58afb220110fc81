// Tests of the player's weapon orders and the weapon HUD: battery selection and its
// fall-backs, the range markers by battery, the fire probe's choice of targets and
// auto-fire, the mortar (only a shell that left counts as a shot), barrels at most one a
// second, the throw direction, and the free cannonballs offered for a rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/SoundManager.h"
#include "frame/SoundPack.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"
#include "looks/Seagull.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/input/InputInjector.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "platform/render/TextMesh.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "quests/QuestsManager.h"
#include "ships/BarrelTrap.h"
#include "ships/Kraken.h"
#include "ships/CannonBall_Mortar.h"
#include "ships/Mortar.h"
#include "shop/AdsManager.h"
#include "state/Captains.h"
#include "state/Upgrade.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "support/ReadyAds.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"
#include "ui/eCheckNotSaved.h"

namespace {

constexpr int bombsGood = static_cast<int>(eCargo::explball);

class ShipControlWeaponsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    static void Reset() {
        Seagull::ResetForTests();
        BarrelTrap::ResetForTests();
        Mortar::ResetForTests();
        AdsManager::ResetForTests();
        Message::ResetForTests();
        Mission_UI::ResetForTests();
        GameConfig::ResetForTests();
        KeyboardShortcuts::ResetForTests();
        MUI_Input::hitPointMUI = Vector3();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static TextMesh* Label(const std::string& name) { return GameObject::Create(name)->AddComponent<TextMesh>(); }

    // The player's ship (party 0) at the origin with all four batteries mounted (the
    // sloop's model has no stern guns: a stern battery of two is built by hand), active in
    // guns mode under controls that have the weapon HUD.
    ShipControl* Armed(Ship* s) {
        Manifest& m = *s->manifest;
        m.AddUpgrade(static_cast<int>(eUpgrade::cannonFront));
        CannonBattery* stern = HandBattery(s, {-1, 1}, 3);
        stern->transform()->SetLocalPosition(Vector3(0, 0, -s->sizeV.z / 2));
        stern->Init(s, -1, true, 0, false);
        s->AddBattery(stern, 3);
        ShipControl* c = Controls({s});
        for (int i = 0; i < 6; ++i) c->ammoText.emplace_back(Label("ammo" + std::to_string(i)));
        for (int i = 0; i < 9; ++i) c->extraText.emplace_back(Label("extra" + std::to_string(i)));
        c->fireUI = GameObject::Create("FireUI");
        c->sailUI = GameObject::Create("SailUI");
        for (Ref<GameObject>* r : {&c->rangeR, &c->rangeL, &c->rangeIcon, &c->rangeIcon2})
            *r = GameObject::Create("Range");
        c->buttonAmmoDoubleBall = GameObject::Create("Double");
        c->throwBarrelDirButton = GameObject::Create("ThrowDir");
        s->mode = eShipMode::guns;
        c->SelectShipLocal(s);
        return c;
    }
    // Every cannon of the right and left batteries taken off.
    static void RemoveBroadsides(Ship* s) {
        while (s->GetGunsCount(0) + s->GetGunsCount(1) > 0) s->RemoveOneCannon();
    }
    static void Config(const std::string& text) {
        GameConfig::Initialize();
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(text));
    }
};

TEST_F(ShipControlWeaponsTest, ABatteryOfADirectionWithoutCannonsFallsBackFrontFirst) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    ASSERT_NE(s->GetActiveBattery(2), nullptr);
    ASSERT_NE(s->GetActiveBattery(3), nullptr);
    RemoveBroadsides(s);
    c->battery = nullptr;
    c->batteryDir = 3;
    EXPECT_FALSE(c->SetBattery(1, false));
    EXPECT_EQ(c->batteryDir, 3) << "a refused choice leaves the selection";
    EXPECT_TRUE(c->SetBattery(1, true));
    EXPECT_EQ(c->batteryDir, 2);
    EXPECT_EQ(c->battery.get(), s->GetBattery(2));
    EXPECT_TRUE(c->SetBattery(3, false));
    EXPECT_EQ(c->batteryDir, 3);

    // Sail mode, and a match that has not begun, refuse every choice.
    s->mode = eShipMode::sail;
    EXPECT_FALSE(c->SetBattery(2, true));
    s->mode = eShipMode::guns;
    auto* match = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_FALSE(c->SetBattery(2, true));
    match->round.gameStarted = true;
    EXPECT_TRUE(c->SetBattery(2, true));
}

TEST_F(ShipControlWeaponsTest, AShipWithNoBatteriesAndNoMortarGoesBackToSailMode) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    GameObject* line = GameObject::Create("Message");
    line->SetActive(false);
    auto* message = line->AddComponent<Message>();
    message->text = Child(line, "Text")->AddComponent<TextMesh>();
    line->SetActive(true);
    while (s->GetGunsTotalCount() > 0) s->RemoveOneCannon();
    s->Stop();
    c->SetShipMode(static_cast<int>(eShipMode::sail));
    c->battery = nullptr;
    c->SetShipMode(static_cast<int>(eShipMode::guns));
    EXPECT_EQ(s->mode, eShipMode::sail);
    EXPECT_FALSE(c->battery);
    EXPECT_EQ(message->text->text(), Trl::Get("tStopMode")) << "the sail message, not the battle one";
    EXPECT_FALSE(c->fireUI->activeSelf());
    EXPECT_TRUE(c->sailUI->activeSelf());
}

TEST_F(ShipControlWeaponsTest, TheRangeMarkersHangAtTheSelectedBattery) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    const float sx = s->sizeV.x, sz = s->sizeV.z;
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(c->SetBattery(d, false));
        CannonBattery* b = s->GetBattery(d);
        const float e = std::max(b->size, 2.5f) / 2, off = b->size * 0.2f;
        float range = b->GetRange();
        const float z = b->transform()->localPosition().z;
        Vector3 r, l, icon;
        float yawR, yawL, scaleR, scaleL;
        switch (d) {
            case 0:
                r = {sx / 2, 1, z - b->center - e}, l = {sx / 2, 1, z - b->center + e}, icon = {20, 1, z - b->center};
                yawR = 90 - off, yawL = 90 + off, scaleR = -10, scaleL = 10;
                break;
            case 1:
                r = {-sx / 2, 1, z + b->center + e}, l = {-sx / 2, 1, z + b->center - e}, icon = {-20, 1, z + b->center};
                yawR = -90 - off, yawL = off - 90, scaleR = -10, scaleL = 10;
                break;
            case 2:
                r = {e, 1, sz / 2}, l = {-e, 1, sz / 2}, icon = {0, 1, sz / 2 + 12};
                yawR = -off, yawL = off, scaleR = -10, scaleL = 10, range *= 0.8f;
                break;
            default:
                r = {e, 1, -sz / 2}, l = {-e, 1, -sz / 2}, icon = {0, 1, -sz / 2 - 12};
                yawR = 180 + off, yawL = 180 - off, scaleR = 10, scaleL = -10, range *= 0.9f;
                break;
        }
        Transform* tr = c->rangeR->transform();
        Transform* tl = c->rangeL->transform();
        EXPECT_EQ(tr->parent(), s->transform());
        EXPECT_TRUE(c->rangeR->activeSelf());
        EXPECT_NEAR((tr->localPosition() - r).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((tl->localPosition() - l).magnitude(), 0, 1e-3f);
        EXPECT_NEAR((c->rangeIcon->transform()->localPosition() - icon).magnitude(), 0, 1e-3f);
        EXPECT_NEAR(Ship::AngleDifference(tr->localEulerAngles().y, yawR), 0, 1e-2f);
        EXPECT_NEAR(Ship::AngleDifference(tl->localEulerAngles().y, yawL), 0, 1e-2f);
        EXPECT_NEAR(tr->localScale().x, scaleR, 1e-4f);
        EXPECT_NEAR(tl->localScale().x, scaleL, 1e-4f);
        EXPECT_NEAR(tr->localScale().z, range, 1e-3f);
    }
    // Double shot shows the second icon 11 units further out on the right.
    ASSERT_TRUE(c->SetBattery(0, false));
    c->SetDouble();
    EXPECT_TRUE(s->GetBattery(0)->IsDouble());
    EXPECT_TRUE(c->rangeIcon2->activeSelf());
    Vector3 gap = c->rangeIcon2->transform()->localPosition() - c->rangeIcon->transform()->localPosition();
    EXPECT_NEAR((gap - Vector3(11, 0, 0)).magnitude(), 0, 1e-3f);
    c->SetAmmo(2);
    EXPECT_FALSE(s->GetBattery(0)->IsDouble());
    EXPECT_EQ(s->GetBattery(0)->GetAmmo(), 2);
    EXPECT_FALSE(c->rangeIcon2->activeSelf());
    // Without the guns HUD every marker is folded away.
    c->fireUI->SetActive(false);
    c->UpdateBattery();
    EXPECT_FALSE(c->rangeR->activeSelf());
    EXPECT_EQ(c->rangeR->transform()->localPosition(), Vector3());
}

// In guns mode the camera centres on the point "Follow" of the range icon (at the middle
// of the selected battery's arc), turned to the ship; in sail mode on the ship.
TEST_F(ShipControlWeaponsTest, TheGunsModeCameraCentreIsTheRangeIconsFollowPoint) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    s->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    GameObject* go = GameObject::Create("ShipControls");
    go->SetActive(false);
    auto* c = go->AddComponent<ShipControl>();
    c->rangeIcon = GameObject::Create("RangeIcon");
    Transform* follow = Child(c->rangeIcon.get(), "Follow")->transform();
    follow->SetLocalRotation(Quaternion::Euler(0, -70, 0));
    go->SetActive(true);  // the controls wake up as the scene builds them
    ASSERT_EQ(c->follow.get(), follow);
    c->AddShipLocal(s);
    s->mode = eShipMode::guns;
    c->SelectShipLocal(s);
    EXPECT_EQ(ShipControl::GetShipCameraCenter(), follow);
    EXPECT_NEAR(Quaternion::Angle(follow->rotation(), s->transform()->rotation()), 0, 0.01f);
    s->mode = eShipMode::sail;
    EXPECT_EQ(ShipControl::GetShipCameraCenter(), s->transform());
}

// The battery labels of the dial: white for the selected battery, the cannons loaded, "..." while reloading, a
// red "X" without ammunition; the fifth label (the back battery's second) empty when ready.
TEST_F(ShipControlWeaponsTest, TheBatteryLabelsShowTheLoadOfEachBattery) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    for (int i = 0; i < 5; ++i) c->batteryInfo.emplace_back(Label("battery" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
        auto* r = GameObject::Create("pos" + std::to_string(i))->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));
        c->batteryPos.emplace_back(r);
    }
    ASSERT_TRUE(c->SetBattery(1, false));
    auto allReady = [s] {
        for (int d = 0; d < 4; ++d)
            if (!s->GetActiveBattery(d) || !s->GetActiveBattery(d)->Ready()) return false;
        return true;
    };
    for (int i = 0; i < 3600 && !allReady(); ++i) Frames(1);
    c->UpdateBatteryInfo();
    const Color other{0.7f, 0.62f, 0.47f, 1};
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(d);
        CannonBattery* b = s->GetActiveBattery(d);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Ready());
        EXPECT_EQ(c->batteryInfo[d]->text(), std::to_string(b->GetCannonsCount()));
        EXPECT_EQ(c->batteryInfo[d]->color(), d == 1 ? Color::white : other);
        EXPECT_EQ(c->batteryPos[d]->material()->GetColor("_Color"), d == 1 ? Color::white : other);
    }
    EXPECT_EQ(c->batteryInfo[4]->text(), "");

    CannonBattery* left = s->GetActiveBattery(1);
    c->SetDouble();
    c->UpdateBatteryInfo();
    EXPECT_EQ(c->batteryInfo[1]->text(), "...") << "reloading for the double shot";
    for (int i = 0; i < 3600 && !left->Ready(); ++i) Frames(1);
    c->UpdateBatteryInfo();
    const std::string n = std::to_string(left->GetCannonsCount());
    EXPECT_EQ(c->batteryInfo[1]->text(), n + "\n" + n);
    // No chain shot in the hold: the battery cannot load it.
    s->manifest->hold->SetHold(1, 0);
    c->SetAmmo(1);
    c->UpdateBatteryInfo();
    ASSERT_TRUE(left->NoAmmo());
    EXPECT_EQ(c->batteryInfo[1]->text(), "X");
    EXPECT_EQ(c->batteryInfo[1]->color(), Color::red);
    // Without cannons a battery's label and marker go.
    RemoveBroadsides(s);
    c->UpdateBatteryInfo();
    EXPECT_FALSE(c->batteryInfo[0]->gameObject()->activeSelf());
    EXPECT_FALSE(c->batteryPos[0]->gameObject()->activeSelf());
}

// What the spyglass reads of the ship it looks at.
TEST_F(ShipControlWeaponsTest, TheSpyglassDescribesTheShipInView) {
    AddTypes({{3, eShipType::cargo, 20, 10, 4, 3000}});
    Ship* mine = SetOut(0);
    Ship* merchant = SetOut(3, 0, 300, 100, 3);
    Ship* warship = SetOut(3, 0, 300);
    ASSERT_TRUE(mine && merchant && warship);
    ShipControl* c = Armed(mine);
    for (Ship* s : {merchant, warship}) s->transform()->SetPosition(mine->transform()->position() + Vector3(0, 0, 300));
    EXPECT_EQ(c->DescribeEnemy(), "") << "no ship in view";
    c->enemy = merchant;
    EXPECT_EQ(c->DescribeEnemy(), ShipData::GetTypeName(3) + "\n" + Trl::Get("tDistance") + " 328 " + Trl::Get("tYards") + "\n");

    c->enemy = warship;
    warship->rank = 2;
    const Manifest& m = *warship->manifest;
    const std::string body = m.myName + "\n" + ShipData::GetTypeName(m.typeID) + "\n\n" + Trl::Get("tDistance") +
                             " 328 " + Trl::Get("tYards") + "\n" + Trl::Get("tSpeed") + " " +
                             warship->GetSpeedKNString() + " kn\n\n" + Trl::Get("tSail") + " " +
                             std::to_string(m.GetSail() + m.GetSailBack()) + "\n" + Trl::Get("tCrew") + " " +
                             std::to_string(m.crew) + "\n" + Trl::Get("tHull") + " " + std::to_string(m.hullLeft) +
                             " + " + std::to_string(m.hull);
    EXPECT_EQ(c->DescribeEnemy(), body + "\n\n" + Trl::Get("tCaptainRank") + " \n" + Trl::Get("tCaptainRank2") + "\n" +
                                      Trl::Get("tDamage") + " +24%\n" + Trl::Get("tReload") + " +10%");
    // A crew gone, or a match, leaves the captain out.
    const int crew = warship->manifest->crew;
    warship->manifest->crew = 0;
    EXPECT_EQ(c->DescribeEnemy().find(Trl::Get("tDamage")), std::string::npos);
    warship->manifest->crew = crew;
    GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_EQ(c->DescribeEnemy(), body);
}

// In the first-person view the battery on the side the player looks at is selected; in
// sail mode and in a town the look selects nothing.
TEST_F(ShipControlWeaponsTest, TheBatteryFollowsTheLookDirection) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    const struct {
        Vector3 look;
        int battery;
    } cases[] = {
        {{0.2f, 0, 1}, 2}, {{-0.2f, 0, -1}, 3}, {{1, 0, 0.9f}, 0}, {{-1, 0, -0.3f}, 1}, {{0, 0, 1}, 2},
    };
    for (const auto& k : cases) {
        c->UpdateLooker(k.look);
        EXPECT_EQ(c->batteryDir, k.battery) << k.look.x << " " << k.look.z;
        EXPECT_EQ(c->battery.get(), s->GetActiveBattery(k.battery));
    }
    c->SetShipMode(static_cast<int>(eShipMode::sail));
    c->UpdateLooker(Vector3(1, 0, 0));
    EXPECT_EQ(c->batteryDir, 2) << "sail mode";
    s->mode = eShipMode::guns;
    PlayerWrite(Player::anchored) = true;
    c->UpdateLooker(Vector3(1, 0, 0));
    EXPECT_EQ(c->batteryDir, 2) << "in a town";
    PlayerWrite(Player::anchored) = false;
}

TEST_F(ShipControlWeaponsTest, TheProbeChoosesOnlyShipsThatMayBeFiredAt) {
    Party::SetFriend(0, 2);
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    ASSERT_TRUE(c->SetBattery(0, false));
    struct Case {
        const char* what;
        int party;
        int flag;
        bool pirate;
        bool fire;
    };
    const Case cases[] = {
        {"a white-flag ship", 14, 14, false, false},
        {"a ship of the player's party", 0, 0, false, false},
        {"a friendly party under its own flag", 2, 2, false, false},
        {"a friendly party's ship marked pirate", 2, 2, true, true},
        {"a friendly party under another flag", 2, 5, false, true},
        {"an enemy", 5, 5, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Ship* t = SetOut(k.party, 60, 0);
        ASSERT_NE(t, nullptr);
        t->manifest->flag = k.flag;
        t->manifest->isPirate = k.pirate;
        Frames(1);
        EXPECT_EQ(c->CastFire(0), k.fire);
        EXPECT_FALSE(c->CastFire(1)) << "nothing to port";
        Object::Destroy(t->gameObject());
        Frames(1);
    }
}

TEST_F(ShipControlWeaponsTest, AutoFireWaitsHalfASecondAndFiresOnlyAtATarget) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    c->ready = true;
    ASSERT_TRUE(c->SetBattery(0, false));
    MUI_data::SetNS(eCheckNotSaved::autoFire, true);
    Ship* white = SetOut(14, 60, 0);
    ASSERT_NE(white, nullptr);
    Seconds(15);
    ASSERT_TRUE(s->CanFire(0)) << "loaded by now";
    EXPECT_FALSE(s->netFire) << "no shot at a white flag";
    EXPECT_FALSE(c->processingAutofire);
    white->SetParty(5);
    Frames(1);
    EXPECT_TRUE(c->processingAutofire);
    Seconds(0.4f);
    EXPECT_FALSE(s->netFire);
    Seconds(0.2f);
    EXPECT_TRUE(s->netFire);
    EXPECT_FALSE(s->CanFire(0)) << "reloading";
    EXPECT_FALSE(Seagull::CanFly());
    MUI_data::SetNS(eCheckNotSaved::autoFire, false);
}

TEST_F(ShipControlWeaponsTest, AMortarStillReloadingIsNoShot) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    s->manifest->AddUpgrade(static_cast<int>(eUpgrade::mortar1));
    s->manifest->hold->SetHold(bombsGood, 5);
    GameObject* go = Child(s->gameObject(), "Mortar");
    go->AddComponent<Mortar>();
    Frames(1);
    ASSERT_NE(s->GetMortar(), nullptr);
    ShipControl* c = Armed(s);
    EXPECT_TRUE(c->hasMortar);
    Seconds(2.1f);  // a new mortar is ready once the game time has reached its reload
    const int bombs = Hold(s, bombsGood);
    c->FireMortar();
    EXPECT_EQ(Hold(s, bombsGood), bombs - 1);
    EXPECT_FALSE(Seagull::CanFly());
    EXPECT_TRUE(s->netFireMortar);
    EXPECT_EQ(c->ammoText[4]->text(), std::to_string(bombs - 1));
    // One second later the mortar still reloads: no shell, no shot.
    Seagull::ResetForTests();
    s->netFireMortar = false;
    Seconds(1);
    EXPECT_FALSE(s->FireMortar());
    c->FireMortar();
    EXPECT_EQ(Hold(s, bombsGood), bombs - 1);
    EXPECT_TRUE(Seagull::CanFly()) << "the seagulls stay up";
    EXPECT_FALSE(s->netFireMortar);
    Seconds(1.1f);
    EXPECT_TRUE(s->FireMortar());
    // Without shells, or in a match without mortars, nothing fires.
    s->manifest->hold->SetHold(bombsGood, 0);
    Seconds(3);
    EXPECT_FALSE(s->FireMortar());
    s->manifest->hold->SetHold(bombsGood, 5);
    GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_FALSE(s->FireMortar());
    EXPECT_EQ(Hold(s, bombsGood), 5);
}

TEST_F(ShipControlWeaponsTest, BarrelsGoAtMostOneASecondAndTheThrowDirectionCycles) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    s->manifest->hold->SetHold(static_cast<int>(eCargo::powder), 3);
    c->ThrowBarrel();
    c->ThrowBarrel();
    EXPECT_EQ(Hold(s, static_cast<int>(eCargo::powder)), 2);
    Seconds(1.05f);
    c->ThrowBarrel();
    EXPECT_EQ(Hold(s, static_cast<int>(eCargo::powder)), 1);
    EXPECT_EQ(GameObject::FindObjectsOfType<BarrelTrap>().size(), 2u);
    // The barrel counter and its direction button show only with the captain.
    EXPECT_FALSE(c->extraText[0]->gameObject()->activeSelf());
    EXPECT_FALSE(c->throwBarrelDirButton->activeSelf());

    for (int i = 0; i < 5; ++i) c->throwBarrelDirIcons.emplace_back(GameObject::Create("Dir" + std::to_string(i)));
    s->SetThrowBarrelDir(0);
    for (int expected : {1, 2, 3, 4, 0}) {
        c->SetThrowDir();
        EXPECT_EQ(s->GetThrowBarrelDir(), expected);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(c->throwBarrelDirIcons[i]->activeSelf(), i == expected) << i;
    }
}

TEST_F(ShipControlWeaponsTest, EmptyGunsOfferFreeCannonballsForAVideo) {
    Ship* s = SetOut(0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    CargoHold& hold = *s->manifest->hold;
    hold.SetSize(hold.GetSize() - hold.GetFreeSpace() + 40);
    ASSERT_EQ(hold.GetFreeSpace(), 40);
    ShipControl* c = Armed(s);
    ASSERT_TRUE(c->SetBattery(0, false));
    ASSERT_TRUE(s->GetBattery(0)->NoAmmo());

    // No video can be shown in this build: no offer.
    c->UpdateAmmoText();
    EXPECT_EQ(c->freeEmergencyAmmoForVideoCurrCount, 0);
    // With a rewarded ad loaded the offer is the smaller of the free space and the setting.
    Ads::ScriptedAdNetwork* network = MakeReadyAdsManager();
    AdsManager* ads = AdsManager::instance.get();
    ASSERT_TRUE(AdsManager::IsRewardedVideoLoaded());
    c->UpdateAmmoText();
    EXPECT_EQ(c->freeEmergencyAmmoForVideoCurrCount, 0) << "no configured count";
    Config("RewardVideoEmergencyAmmoMaxCount = 25\n");
    c->UpdateAmmoText();
    EXPECT_EQ(c->freeEmergencyAmmoForVideoCurrCount, 25);
    EXPECT_TRUE(c->ammoText[0]->gameObject()->activeSelf());
    EXPECT_EQ(c->ammoText[0]->text(), "");
    EXPECT_EQ(c->extraText[6]->text(), Trl::GetFormat("tFreeEmergencyAmmoForVideoAd", "25"));
    EXPECT_FALSE(c->buttonAmmoDoubleBall->activeSelf());
    Config("RewardVideoEmergencyAmmoMaxCount = 60\n");
    c->UpdateAmmoText();
    EXPECT_EQ(c->freeEmergencyAmmoForVideoCurrCount, 40) << "no more than the hold takes";

    // A click on cannonballs asks instead of loading; yes asks for the video.
    GameObject* hud = GameObject::Create("Mission_UI");
    auto* ui = hud->AddComponent<Mission_UI>();
    ui->MessageBoxWindow = Child(hud, "MessageBox");
    Child(ui->MessageBoxWindow.get(), "Text")->AddComponent<TextMesh>();
    s->GetBattery(0)->SetAmmo(1);
    MUI_data::Set(eCheck::soundVoice, true);
    MUI_data::SetFloat(eSlider::volumeVoice, 1);
    c->SetAmmo(0);
    Frames(1);
    EXPECT_EQ(s->GetBattery(0)->GetAmmo(), 1) << "not loaded";
    ASSERT_TRUE(ui->MessageBoxWindow->activeSelf());
    bool chimed = false;
    if (SoundManager::instance)
        for (const auto& pack : SoundManager::instance->spInSource)
            chimed = chimed || (pack && pack->type == eSoundFX::check_out);
    EXPECT_TRUE(chimed) << "the offer is announced by its sound";
    ui->OnClickMessageBoxYes();
    ASSERT_TRUE(ads->finishedRewardCallback);
    EXPECT_EQ(ads->showReward, eVideoRewardType::doubleReward);
    // While the video plays no other can be shown, which withdraws the offer on screen; the
    // end of the watched video still grants what the player accepted, and the empty
    // batteries load again.
    c->UpdateAmmoText();
    EXPECT_EQ(c->freeEmergencyAmmoForVideoCurrCount, 0);
    network->Raise(Ads::Format::Rewarded, Ads::AdEvent::RewardEarned);
    network->Raise(Ads::Format::Rewarded, Ads::AdEvent::Closed);
    Frames(2);
    EXPECT_FALSE(ads->finishedRewardCallback) << "answered once, then dropped";
    EXPECT_EQ(Hold(s, 0) + s->CountLoadedAmmo(0), 40);
    EXPECT_FALSE(s->GetBattery(0)->NoAmmo());
    EXPECT_EQ(s->GetBattery(0)->GetAmmo(), 0);
    EXPECT_FALSE(s->GetBattery(0)->IsDouble());
    // A video that was not watched to the end grants nothing.
    c->freeEmergencyAmmoForVideoCurrCount = 10;
    c->RewardVideoAdFinishedCallback(false, eVideoRewardType::doubleReward, 0, 0);
    EXPECT_EQ(Hold(s, 0) + s->CountLoadedAmmo(0), 40);
}

// Every ship model carries a deck mortar; only a ship with the mortar upgrade keeps it.
TEST_F(ShipControlWeaponsTest, ADeckMortarStaysOnlyWithTheUpgrade) {
    Ship* plain = SetOut(3);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetMortar(), nullptr);
    EXPECT_TRUE(plain->GetComponentsInChildren<Mortar>(true).empty());
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, 101, 3);
    m->AddUpgrade(static_cast<int>(eUpgrade::mortar1));
    Ship* armed = m->SpawnShip(100, 0, 0, 0);
    ASSERT_NE(armed, nullptr);
    Frames(2);
    ASSERT_NE(armed->GetMortar(), nullptr);
    EXPECT_EQ(armed->GetMortar()->ship.get(), armed);
    EXPECT_FALSE(armed->GetMortar()->pos->gameObject()->activeSelf()) << "the muzzle point is hidden";
}

// Two shells in a row rise at 66 and 64 degrees and spread −2 and −1 degrees about the
// mortar's bearing (the fixed cycle counted from the first shot of the process).
TEST_F(ShipControlWeaponsTest, MortarShellsRiseAndSpreadInAFixedCycle) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    s->manifest->AddUpgrade(static_cast<int>(eUpgrade::mortar1));
    s->manifest->hold->SetHold(bombsGood, 5);
    Child(s->gameObject(), "Mortar")->AddComponent<Mortar>();
    Seconds(2.1f);
    ASSERT_NE(s->GetMortar(), nullptr);
    const float expected[][2] = {{66, -2}, {64, -1}};
    for (const auto& e : expected) {
        ASSERT_TRUE(s->FireMortar());
        Frames(1);
        std::vector<CannonBall_Mortar*> shells = GameObject::FindObjectsOfType<CannonBall_Mortar>();
        ASSERT_FALSE(shells.empty());
        const Vector3 v = shells.back()->GetComponent<Rigidbody>()->velocity();
        const float flat = std::sqrt(v.x * v.x + v.z * v.z);
        EXPECT_NEAR(std::atan2(v.y, flat) * 57.29578f, e[0], 1) << "one frame of gravity";
        EXPECT_NEAR(std::atan2(v.x, v.z) * 57.29578f, e[1], 0.05f);
        EXPECT_EQ(shells.back()->party, 3);
        for (CannonBall_Mortar* shell : shells) Object::Destroy(shell->gameObject());
        Seconds(2.1f);
    }
    EXPECT_EQ(Hold(s, bombsGood), 3);
}

// The directional cannon's touch area: a touch near its centre does nothing; elsewhere the
// bearing of the touch (0 below the centre, 90 to its right, turned with the dial) aims the
// turret, clamped to ±130 degrees in normal mode, and not at all in the first-person view.
TEST_F(ShipControlWeaponsTest, TheTouchAreaAimsTheDirectionalCannon) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    s->manifest->nautilus = true;
    ShipControl* c = Armed(s);
    GameObject* area = GameObject::Create("CannonDirectionArea");
    area->AddComponent<MeshFilter>()->SetSharedMesh(Models::LoadMesh("UI/Quad#Quad"));
    area->AddComponent<MeshRenderer>();
    area->transform()->SetLocalScale(Vector3(4, 4, 1));
    ASSERT_NEAR(area->GetComponent<MeshRenderer>()->bounds().extents.y, 2, 1e-4f);
    c->cannonDirectionArea = area;
    GameObject* dial = GameObject::Create("Dial");
    dial->transform()->SetLocalEulerAngles(Vector3(0, 0, 315));
    c->batteryPivot2 = dial->transform();
    struct Case {
        Vector3 touch;
        float dialZ;
        float target;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, 315, 0},     // within 0.23 × 4 of the centre: ignored
        {{2, 0, 0}, 315, -90},      // to the right
        {{0, -2, 0}, 315, 0},       // straight below
        {{-2, 0, 0}, 315, 90},      // to the left
        {{0, 2, 0}, 315, -130},     // straight above: 180, clamped
        {{2, 0, 0}, 45, -0.0f},     // the dial turned by 90: 90 + 270 folds to 0
    };
    for (const Case& k : cases) {
        s->cannonTargetDirection = 0;
        dial->transform()->SetLocalEulerAngles(Vector3(0, 0, k.dialZ));
        MUI_Input::hitPointMUI = k.touch;
        c->OnClickCannonDirection();
        EXPECT_NEAR(s->cannonTargetDirection, k.target, 1e-3f) << k.touch.x << "," << k.touch.y << " dial " << k.dialZ;
    }
    CameraMovement::firstPerson = true;
    MUI_Input::hitPointMUI = Vector3(2, 0, 0);
    c->OnClickCannonDirection();
    EXPECT_EQ(s->cannonTargetDirection, 0);
}

// The speed boost's reload shows in whole seconds, halves to the even second.
TEST_F(ShipControlWeaponsTest, TheBoostReloadShowsWholeSeconds) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    s->manifest->nautilus = true;
    ShipControl* c = Armed(s);
    c->buttonSpeedAccelerate = GameObject::Create("Boost");
    const std::pair<float, const char*> cases[] = {{2.5f, "2"}, {3.5f, "4"}, {2.4f, "2"}, {0.6f, "1"}};
    for (const auto& [left, shown] : cases) {
        s->speedAccelerateReloadLeftTime = left;
        c->UpdateSpeedAccelerate();
        EXPECT_EQ(c->extraText[8]->text(), Trl::GetFormat("tSpeedAccelerateReloadTimeSec", shown)) << left;
    }
    s->speedAccelerateReloadLeftTime = 0;
    c->UpdateSpeedAccelerate();
    EXPECT_EQ(c->extraText[8]->text(), "");
}

// The weapon keys at sea: X and C walk the batteries (a side that cannot be chosen is
// skipped), the number keys load ammunition in guns mode only, and in a town nothing acts.
TEST_F(ShipControlWeaponsTest, TheWeaponKeysWalkTheBatteriesAndLoadAmmunition) {
    KeyboardShortcuts::Init();
    GameObject::Create("HUD")->AddComponent<IngameUI>();
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    c->ready = true;
    auto press = [](KeyCode k) {
        InputInjector::KeyDown(k);
        Frames(1);
        InputInjector::KeyUp(k);
        Frames(1);
    };
    ASSERT_TRUE(c->SetBattery(2, false));
    press(KeyCode::X);
    EXPECT_EQ(c->batteryDir, 1) << "from the bow to the left side";
    press(KeyCode::X);
    EXPECT_EQ(c->batteryDir, 0);
    press(KeyCode::C);
    EXPECT_EQ(c->batteryDir, 2);
    press(KeyCode::C);
    EXPECT_EQ(c->batteryDir, 3);
    press(KeyCode::Alpha3);
    EXPECT_EQ(s->GetBattery(3)->GetAmmo(), 2) << "grapeshot";
    // Without side batteries, a bow battery stays where it is.
    RemoveBroadsides(s);
    ASSERT_TRUE(c->SetBattery(2, false));
    press(KeyCode::X);
    EXPECT_EQ(c->batteryDir, 2);
    // In sail mode ammunition keys do nothing; in a town no weapon key acts.
    s->mode = eShipMode::sail;
    press(KeyCode::Alpha2);
    EXPECT_EQ(s->GetBattery(2)->GetAmmo(), 0);
    s->mode = eShipMode::guns;
    PlayerWrite(Player::anchored) = true;
    press(KeyCode::C);
    press(KeyCode::Alpha2);
    EXPECT_EQ(c->batteryDir, 2);
    EXPECT_EQ(s->GetBattery(2)->GetAmmo(), 0);
}

TEST_F(ShipControlWeaponsTest, TheSeaMonstersWaitShowsWithItsCaptain) {
    Ship* s = SetOut(0);
    ASSERT_NE(s, nullptr);
    ShipControl* c = Armed(s);
    Kraken::ResetForTests();
    TextMesh* label = c->extraText[7].get();
    c->UpdateAmmoText();
    EXPECT_FALSE(label->gameObject()->activeSelf()) << "no Ishwen aboard";

    if (!s->manifest->captains) s->manifest->captains = std::make_shared<Captains>();
    s->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Ishwen));
    c->UpdateAmmoText();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "") << "it may come";
    Kraken::lastSummonHour = 1;
    Kraken::lastSummonDay = Player::day;
    c->UpdateAmmoText();
    EXPECT_EQ(label->text(), Trl::GetFormat("tWaitForKraken", std::to_string(Kraken::summonDelayHours + 1 - Player::hour)));
    // A quest's block wins; lifting it and resting the monster clears the text at once.
    QuestsManager::BlockKrakenUse(true);
    EXPECT_EQ(label->text(), Trl::Get("tKrakenUseLockedFromQuests"));
    QuestsManager::BlockKrakenUse(false);
    Kraken::ResetLastSummonDay();
    EXPECT_EQ(label->text(), "");
    Kraken::ResetForTests();
}

}  // namespace
