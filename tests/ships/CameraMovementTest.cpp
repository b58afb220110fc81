// Tests of the game camera and the floating origin: the shift table at 350 units, what a
// shift moves (root nodes once, not the interface camera nor inactive roots, physics bodies
// without contact impulses) and whom it tells, and the views: orbit, first person, top,
// spyglass and town switched by the keyboard shortcuts, following the ship after it has
// moved in the frame. Expected values are worked out by hand from the camera's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/KeyboardShortcuts.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/input/InputInjector.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/Screen.h"
#include "ships/CameraMovement.h"
#include "ships/ShipAI.h"
#include "state/Player.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"
#include "ui/eCheckNotSaved.h"
#include "world/OpenWorldGenerator.h"

namespace {

constexpr float frameSeconds = 1.0f / 60;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// The lines the log shows while it is alive, info lines included.
class LogLines {
public:
    LogLines() {
        id_ = Log::AddSink([this](Log::Level, std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogLines() { Log::RemoveSink(id_); }
    bool Has(const std::string& text) const {
        for (const std::string& l : lines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

// Moves its object by `step` in its per-frame update: created after the camera, it runs
// after the camera's update and before its after-update step.
class Mover : public Component {
public:
    void Update() override { transform()->SetPosition(transform()->position() + step); }
    Vector3 step;
};

class CameraMovementTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        KeyboardShortcuts::Init();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        TestResets::RunAll();
        FleetFixture::TearDown();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(frameSeconds);
    }
    static void Press(KeyCode key) {
        InputInjector::KeyDown(key);
        Frames(1);
        InputInjector::KeyUp(key);
        Frames(1);
    }

    // The sea scene's rig: the interface camera (with the pointer dispatcher, which clears
    // the zoom of each frame), the sky camera, and the main camera whose pivot, with its
    // rotator and seat 40 units behind, starts below it.
    CameraMovement* MakeRig() {
        GameObject* ui = GameObject::Create("MUI_Camera");
        ui->AddComponent<Camera>();
        ui->AddComponent<MUI_Input>();
        uiCamera = ui->transform();
        GameObject* sky = GameObject::Create("SkyCamera");
        skyCamera = sky->AddComponent<Camera>();
        GameObject* main = GameObject::Create("Main Camera");
        main->SetActive(false);
        mainCamera = main->AddComponent<Camera>();
        pivot = GameObject::Create("CameraPivot")->transform();
        pivot->SetParent(main->transform(), false);
        rotator = GameObject::Create("CameraRotator")->transform();
        rotator->SetParent(pivot, false);
        seat = GameObject::Create("CameraSeat")->transform();
        seat->SetParent(rotator, false);
        seat->SetLocalPosition(Vector3(0, 2, -40));
        auto* cam = main->AddComponent<CameraMovement>();
        cam->pointsGO = pivot->gameObject();
        cam->freeCameraRotator = rotator;
        cam->freeCameraPos = seat;
        cam->skyCamera = skyCamera;
        cam->MUI_Camera = uiCamera;
        main->SetActive(true);
        return cam;
    }

    // The player's active ship, a sloop heading north at (x, 0, z), with the fleet control
    // ready (its start routine is skipped) and the sea HUD shown.
    Ship* PlayerShip(float x = 0, float z = 0) {
        auto m = Record(-1);
        Ship* s = m->SpawnShip(x, 0, z, 0);
        EXPECT_NE(s, nullptr);
        s->SetParty(0);
        GameObject::Create("HUD")->AddComponent<IngameUI>();
        controls = Controls({s});
        controls->SelectShipLocal(s);
        controls->ready = true;
        return s;
    }

    Transform* uiCamera = nullptr;
    Camera* skyCamera = nullptr;
    Camera* mainCamera = nullptr;
    Transform* pivot = nullptr;
    Transform* rotator = nullptr;
    Transform* seat = nullptr;
    ShipControl* controls = nullptr;
};

// ---- Floating origin -----------------------------------------------------------------------

TEST_F(CameraMovementTest, TheShiftFiresAt350UnitsOnEitherAxisAndMovesBothAxes) {
    struct Case {
        const char* name;
        Vector3 camera;
        bool shifts;
    };
    const Case cases[] = {
        {"349.9 on x", {349.9f, 10, 0}, false},
        {"350 on x", {350, 10, 0}, true},
        {"-350 on x", {-350, 10, 0}, true},
        {"-349.9 on z", {0, 10, -349.9f}, false},
        {"350 on z", {0, 10, 350}, true},
        {"inside on both axes", {349.9f, 10, -349.9f}, false},
        {"out on x only: both axes go", {500, 20, 100}, true},
        {"diagonal, out on both", {-400, 5, 420}, true},
    };
    CameraMovement* cam = MakeRig();
    Frames(1);
    Transform* rock = GameObject::Create("Rock")->transform();
    Transform* ledge = GameObject::Create("Ledge")->transform();
    ledge->SetParent(rock, false);
    ledge->SetLocalPosition(Vector3(1, 1, 1));
    Transform* hidden = GameObject::Create("Hidden")->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 offset0(7, 0, -3);
        CameraMovement::worldOffset = offset0;
        rock->SetPosition(Vector3(1000, 3, 50));
        hidden->SetPosition(Vector3(5, 5, 5));
        hidden->gameObject()->SetActive(false);
        uiCamera->SetPosition(Vector3(0, 0, 0));
        cam->transform()->SetPosition(c.camera);
        const Vector3 seaRock = rock->position() - CameraMovement::worldOffset;

        cam->ResetWorldToZero();

        const Vector3 moved = c.shifts ? Vector3(c.camera.x, 0, c.camera.z) : Vector3();
        ExpectNear(CameraMovement::worldOffset, offset0 - moved, 1e-3f, "the offset adds (-x, 0, -z)");
        ExpectNear(cam->transform()->position(), c.camera - moved, 1e-3f, "the camera");
        EXPECT_EQ(cam->transform()->position().y, c.camera.y) << "heights never change";
        ExpectNear(rock->position(), Vector3(1000, 3, 50) - moved, 1e-3f, "a root");
        ExpectNear(ledge->position(), rock->position() + Vector3(1, 1, 1), 1e-3f, "a child moves once, with its root");
        ExpectNear(rock->position() - CameraMovement::worldOffset, seaRock, 1e-3f, "sea coordinates");
        ExpectNear(hidden->position(), Vector3(5, 5, 5), 0, "an inactive root stays");
        ExpectNear(uiCamera->position(), Vector3(), 0, "the interface camera stays");
        hidden->gameObject()->SetActive(true);
    }
    EXPECT_EQ(pivot->parent(), nullptr) << "the orbit pivot became a root when the camera was made";
}

// The shift tells the player's state, the registry's ships and their pilots.
TEST_F(CameraMovementTest, TheShiftMovesSpawnPointsBookShipsAndWaitingPilots) {
    CameraMovement* cam = MakeRig();
    Frames(1);
    auto active = Record(-1);
    Ship* shown = active->SpawnShip(500, 0, 100, 0);
    auto booked = Record(-1);
    Ship* stored = booked->SpawnShip(40, 0, 40, 0);
    ASSERT_TRUE(shown && stored);
    stored->gameObject()->SetActive(false);
    PlayerWrite(Player::shipBookMode) = true;
    PlayerWrite(Player::currSpawnShipsStartPos) = Vector3(10, 0, 10);
    PlayerWrite(Player::currSpawnShipBookPos) = Vector3(20, 0, 0);
    auto* waiting = shown->GetComponent<ShipAI>();
    ASSERT_NE(waiting, nullptr);
    waiting->waitTillFollowTargetMoves = true;
    waiting->currFollowTargetStartPos = Vector3(600, 0, 100);
    Ship* other = Record(-1)->SpawnShip(-50, 0, 0, 0);
    auto* idle = other->GetComponent<ShipAI>();
    idle->currFollowTargetStartPos = Vector3(600, 0, 100);

    cam->transform()->SetPosition(Vector3(500, 20, 100));
    cam->ResetWorldToZero();

    ExpectNear(Player::currSpawnShipsStartPos, Vector3(-490, 0, -90), 1e-3f, "the fleet's start point");
    ExpectNear(Player::currSpawnShipBookPos, Vector3(-480, 0, -100), 1e-3f, "the ship book's point");
    ExpectNear(stored->transform()->position(), Vector3(-460, 0, -60), 1e-3f, "the inactive book ship, once");
    ExpectNear(shown->transform()->position(), Vector3(0, 0, 0), 1e-3f, "the active ship, once");
    ExpectNear(waiting->currFollowTargetStartPos, Vector3(100, 0, 0), 1e-3f,
               "a waiting pilot's start point moves with its target");
    ExpectNear(idle->currFollowTargetStartPos, Vector3(600, 0, 100), 0, "a pilot that does not wait keeps its own");
    PlayerWrite(Player::shipBookMode) = false;
}

// A body at rest against a wall and a body under way keep their speeds across a shift: the
// move is a jump, not a push.
TEST_F(CameraMovementTest, BodiesAreMovedWithoutContactImpulses) {
    CameraMovement* cam = MakeRig();
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(600, 0, 0));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    GameObject* resting = GameObject::Create("Resting");
    resting->transform()->SetPosition(Vector3(601.5f, 0, 0));  // radius 0.5 against the wall's face
    resting->AddComponent<SphereCollider>();
    auto* rest = resting->AddComponent<Rigidbody>();
    rest->SetUseGravity(false);
    GameObject* sailing = GameObject::Create("Sailing");
    sailing->transform()->SetPosition(Vector3(700, 0, 50));
    sailing->AddComponent<SphereCollider>();
    auto* under = sailing->AddComponent<Rigidbody>();
    under->SetUseGravity(false);
    under->SetVelocity(Vector3(2, 0, 0));
    Frames(5);
    const Vector3 gap = resting->transform()->position() - wall->transform()->position();
    const Vector3 before = sailing->transform()->position();

    cam->transform()->SetPosition(Vector3(500, 20, 100));
    Frames(1);  // the shift runs in the camera's update; the next step sees the jump
    ASSERT_NEAR(CameraMovement::worldOffset.x, -500, 1e-3f);
    Frames(5);

    ExpectNear(rest->velocity(), Vector3(), 1e-4f, "no push from the wall");
    ExpectNear(resting->transform()->position() - wall->transform()->position(), gap, 1e-3f, "still against the wall");
    ExpectNear(under->velocity(), Vector3(2, 0, 0), 1e-4f, "the speed is kept");
    // Six frames of 1/60 s at 2 units per second after the shift of (-500, 0, -100).
    ExpectNear(sailing->transform()->position(), before - Vector3(500, 0, 100) + Vector3(2 * 6 * frameSeconds, 0, 0), 0.05f,
               "the sailing body went on from its shifted place");
}

// Through the frame: the streaming consumes the offset and moves the map position by the
// shift over the map scale.
TEST_F(CameraMovementTest, TheStreamingConsumesTheOffsetOfTheFrame) {
    CameraMovement* cam = MakeRig();
    GameObject::Create("OpenWorldGenerator")->AddComponent<OpenWorldGenerator>();
    PlayerWrite(Player::mapPos) = Vector3(-2.3f, 6.532f, 0);
    Frames(1);
    cam->transform()->SetPosition(Vector3(700, 20, -350));
    Frames(2);
    ExpectNear(CameraMovement::worldOffset, Vector3(), 0, "cleared by the streaming");
    EXPECT_NEAR(Player::mapPos.x, -2.3f + 700.0f / 20000, 1e-5f);
    EXPECT_NEAR(Player::mapPos.y, 6.532f - 350.0f / 20000, 1e-5f);
}

// ---- Views ---------------------------------------------------------------------------------

TEST_F(CameraMovementTest, TheOrbitViewFollowsTheShipAfterItMovedInTheFrame) {
    CameraMovement* cam = MakeRig();
    Ship* s = PlayerShip(100, 50);
    auto* mover = s->gameObject()->AddComponent<Mover>();
    mover->step = Vector3(3, 0, 1);
    for (int i = 0; i < 3; ++i) {
        cam->resetLerp = 3;  // snap: the pivot stands on the followed node
        Frames(1);
        ExpectNear(pivot->position(), s->transform()->position() + Vector3(0, 5, 0), 1e-3f,
                   "the pivot is on the ship as it stands at the end of the frame");
        ExpectNear(cam->transform()->position(), seat->position(), 1e-3f, "the camera sits on the seat");
    }
    EXPECT_FALSE(CameraMovement::firstPerson);
    EXPECT_FLOAT_EQ(mainCamera->farClipPlane(), 2100);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(skyCamera->fieldOfView(), 60);

    // Without the snap the pivot closes in: k = dt (10 / d² + 3), at least 0.1 of the way.
    mover->step = Vector3();
    const Vector3 target = s->transform()->position() + Vector3(0, 5, 0);
    pivot->SetPosition(target + Vector3(0, 0, -10));
    Frames(1);
    const float k = std::max(0.1f, frameSeconds * (10.0f / 100 + 3));
    ExpectNear(pivot->position(), target + Vector3(0, 0, -10 * (1 - k)), 1e-3f, "the blend of one frame");
}

TEST_F(CameraMovementTest, TheZoomKeysSwitchBetweenOrbitAndFirstPerson) {
    LogLines log;
    CameraMovement* cam = MakeRig();
    Ship* s = PlayerShip();
    Frames(2);
    const float b = 0.45f * s->sizeV.z / 35;
    ASSERT_LT(b, 1);
    InputInjector::KeyDown(KeyCode::LeftBracket);  // ZoomIn
    int frames = 0;
    while (!CameraMovement::firstPerson && frames < 600) {
        Frames(1);
        ++frames;
    }
    InputInjector::KeyUp(KeyCode::LeftBracket);
    ASSERT_TRUE(CameraMovement::firstPerson) << "zoomed in below the threshold";
    EXPECT_LT(cam->zoom, b);
    EXPECT_GE(cam->zoom, b - 0.1f);
    const Vector3 eyeFromShip = controls->Looker()->position() - s->transform()->position();
    EXPECT_GT(Vector3::Dot(eyeFromShip, s->transform()->right()), 0) << "the eye starts on the starboard side";
    Frames(1);
    ExpectNear(cam->transform()->position(), controls->Looker()->position(), 1e-3f, "the camera is at the eye");

    InputInjector::KeyDown(KeyCode::RightBracket);  // ZoomOut
    frames = 0;
    while (CameraMovement::firstPerson && frames < 600) {
        Frames(1);
        ++frames;
    }
    InputInjector::KeyUp(KeyCode::RightBracket);
    EXPECT_FALSE(CameraMovement::firstPerson) << "zoomed out past the threshold";
    EXPECT_GE(cam->zoom, b);
    EXPECT_TRUE(log.Has("Camera view: first person"));
    EXPECT_TRUE(log.Has("Camera view: orbit"));
}

TEST_F(CameraMovementTest, TheTopViewAndSpyglassShortcutsSwitchTheView) {
    CameraMovement* cam = MakeRig();
    Ship* s = PlayerShip();
    ASSERT_TRUE(s->topViewPoint) << "the sloop has a top-view point";
    Frames(2);

    Press(KeyCode::Quote);  // TopView
    EXPECT_TRUE(CameraMovement::IsTopViewOn());
    EXPECT_TRUE(CameraMovement::firstPerson) << "the top view is drawn as the first-person view";
    // The camera stands topViewOffset away from the top-view point, on the side it looks to.
    const Transform* top = s->topViewPoint.get();
    const float a = Ship::AngleDifference(cam->transform()->localEulerAngles().y, s->transform()->localEulerAngles().y) *
                    3.14159265f / 180;
    ExpectNear(cam->transform()->position(), top->position() + top->rotation() * Vector3(std::sin(a), 1, std::cos(a)),
               1e-3f, "top-view seat");
    Press(KeyCode::Quote);
    EXPECT_FALSE(CameraMovement::IsTopViewOn());
    EXPECT_FALSE(CameraMovement::firstPerson);

    // Another ship ahead: the spyglass looks at it from the eye point.
    Ship* ahead = Record(-1)->SpawnShip(0, 0, 300, 0);
    ahead->SetParty(3);
    cam->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    Press(KeyCode::F);  // ZoomOnOff
    EXPECT_TRUE(CameraMovement::spyglass);
    EXPECT_EQ(controls->enemy.get(), ahead);
    ExpectNear(CameraMovement::spyglassDir, Vector3(0, 0, 1), 1e-4f, "towards the ship ahead");
    ExpectNear(cam->transform()->position(), controls->Looker()->position(), 1e-3f, "at the eye point");
    ExpectNear(cam->transform()->forward(), Vector3(0, 0, 1), 1e-4f, "looking at it");
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 60 - 57 * 0.5f);
    EXPECT_FLOAT_EQ(skyCamera->fieldOfView(), 60 - 57 * 0.5f);
    // 1920 x 1080: g = 840 / 3840 × 0.8 = 0.175.
    EXPECT_NEAR(mainCamera->rect().x, 0.175f, 1e-5f);
    EXPECT_NEAR(mainCamera->rect().width, 0.65f, 1e-5f);
    EXPECT_NEAR(skyCamera->rect().x, 0.175f, 1e-5f);
    EXPECT_FALSE(CameraMovement::LOD(Vector3(5000, 0, 0), 0)) << "no level of detail through the spyglass";

    // A drag turns the spyglass itself, at most 20 degrees up.
    InputInjector::MoveMouse({900, 300});
    InputInjector::MouseButtonDown(0);
    Frames(1);
    InputInjector::MoveMouse({900, 1000});
    Frames(1);
    InputInjector::MouseButtonUp(0);
    Frames(1);
    EXPECT_NEAR(cam->transform()->localEulerAngles().x, 340, 1e-3f);
    ExpectNear(CameraMovement::spyglassDir, cam->transform()->forward(), 1e-5f, "the spyglass looks where it turned");

    Press(KeyCode::F);
    EXPECT_FALSE(CameraMovement::spyglass);
    EXPECT_FLOAT_EQ(mainCamera->fieldOfView(), 60);
    EXPECT_FLOAT_EQ(mainCamera->rect().width, 1);
}

TEST_F(CameraMovementTest, TheTownViewLooksAtTheBuildingUntilTheNextShipKey) {
    CameraMovement* cam = MakeRig();
    PlayerShip();
    Frames(2);
    Transform* building = GameObject::Create("Tavern")->transform();
    building->SetPosition(Vector3(80, 0, 40));
    cam->zoom = 3;
    CameraMovement::town = building;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->zoom, 1) << "a zoom beyond 2.5 starts again at 1";
    EXPECT_FLOAT_EQ(rotator->localScale().x, 1);
    EXPECT_EQ(cam->follow.get(), building);
    ExpectNear(cam->transform()->position(), seat->position(), 1e-3f, "the camera sits on the seat");
    Frames(300);
    ExpectNear(pivot->position(), building->position(), 0.01f, "the pivot went to the building");

    Press(KeyCode::Q);  // NextShip: the camera comes back to the ship
    EXPECT_FALSE(CameraMovement::town);
    EXPECT_EQ(cam->follow.get(), controls->ship->transform());
}

// u = 100 / 1080 degrees per pixel of drag: 108 pixels turn the orbit by 10 degrees, but
// not from the bottom-right corner (x at least 0.75 of the width, y at most a quarter of
// the height), where the HUD's buttons are.
// A match player who lost his ships watches a team-mate's ship, in the orbit view only:
// his zoom never goes below the first-person threshold and the spyglass does not show.
TEST_F(CameraMovementTest, AnObserverFollowsATeamMateInTheOrbitViewOnly) {
    CameraMovement* cam = MakeRig();
    auto* match = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    match->players.clear();  // the local record made without a session
    const int parties[] = {17, 18, 19};
    const int teams[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<MultiplayerPlayer>();
        p->networkNum = i + 1;
        p->party = parties[i];
        p->team = teams[i];
        match->players.push_back(p);
    }
    match->localPlayerNum = 1;
    match->players[0]->round.lostShips = true;
    Ship* opponent = Record(-1)->SpawnShip(0, 0, 100, 0);
    opponent->SetParty(18);
    // The mate sails two ships and steers the second.
    Ship* mateFirst = Record(-1)->SpawnShip(150, 0, 0, 0);
    mateFirst->SetParty(19);
    mateFirst->manifest->multiplayerID = mateFirst->multiplayerID = 1;
    Ship* mate = Record(-1)->SpawnShip(200, 0, 0, 0);
    mate->SetParty(19);
    mate->manifest->multiplayerID = mate->multiplayerID = 2;
    EXPECT_EQ(match->GetOtherTeamShipToFollow(), nullptr) << "the mate has told nobody which ship he steers";
    match->players[2]->round.controlledShipMultiplayerID = 2;
    ASSERT_EQ(match->GetOtherTeamShipToFollow(), mate);

    const float b = 0.45f * mate->sizeV.z / 35;
    cam->zoom = 0.5f * b;
    CameraMovement::SpyglassOn();
    Frames(2);
    EXPECT_EQ(cam->follow.get(), mate->transform());
    EXPECT_FLOAT_EQ(cam->zoom, b) << "raised to the threshold";
    EXPECT_FALSE(CameraMovement::firstPerson);
    ExpectNear(cam->transform()->position(), seat->position(), 1e-3f, "in the orbit, not the spyglass");
    match->players[2]->round.lostShips = true;
    EXPECT_EQ(match->GetOtherTeamShipToFollow(), nullptr) << "a mate who lost his ships is not followed";
    CameraMovement::SpyglassOff();
}

TEST_F(CameraMovementTest, DragsTurnTheOrbitExceptFromTheBottomRightCorner) {
    MakeRig();
    PlayerShip();
    Frames(2);
    auto dragBy = [&](Vector2 from, Vector2 by) {
        const Vector3 before = rotator->localEulerAngles();
        InputInjector::MoveMouse(from);
        InputInjector::MouseButtonDown(0);
        Frames(1);
        InputInjector::MoveMouse(from + by);
        Frames(1);
        InputInjector::MouseButtonUp(0);
        Frames(1);
        const Vector3 after = rotator->localEulerAngles();
        return Vector2(Mathf::DeltaAngle(before.y, after.y), Mathf::DeltaAngle(before.x, after.x));
    };
    const Vector2 turned = dragBy({400, 600}, {108, 0});
    EXPECT_NEAR(turned.x, 10, 0.01f);
    EXPECT_NEAR(turned.y, 0, 0.01f);
    EXPECT_NEAR(dragBy({1800, 100}, {108, 0}).x, 0, 1e-4f) << "the bottom-right corner";
    EXPECT_NEAR(dragBy({1800, 400}, {-108, 0}).x, -10, 0.01f) << "above the corner";
    // Dragging 108 pixels down tilts the orbit 10 degrees further down.
    EXPECT_NEAR(dragBy({400, 600}, {0, -108}).y, 10, 0.01f);
}

TEST_F(CameraMovementTest, AShipBookResetTurnsAndSnapsForOneStepOnly) {
    CameraMovement* cam = MakeRig();
    Ship* s = PlayerShip();
    Frames(2);
    CameraMovement::ResetCameraOnSetShipBookMode(true);
    pivot->SetPosition(Vector3(0, 0, -300));
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(rotator->localEulerAngles().y, 270), 0, 1e-3f);
    ExpectNear(pivot->position(), s->transform()->position() + Vector3(0, 5, 0), 1e-3f, "snapped onto the ship");
    EXPECT_EQ(cam->resetLerp, 0);
    pivot->SetPosition(Vector3(0, 0, -300));
    Frames(1);
    EXPECT_GT((pivot->position() - s->transform()->position()).magnitude(), 100) << "the next step blends again";
}

// The fleet's switch into and out of the ship-book preview asks the camera for its reset:
// a turn and snap on entering, the ordinary one on leaving.
TEST_F(CameraMovementTest, TheShipBookPreviewResetsTheCameraBothWays) {
    CameraMovement* cam = MakeRig();
    PlayerShip();
    Frames(2);
    for (const auto& [on, reset] : {std::pair{true, 1}, std::pair{false, 2}}) {
        cam->resetLerp = 0;
        Player::OnSetShipBookMode(on);
        EXPECT_EQ(cam->resetLerp, reset) << "preview " << (on ? "on" : "off");
    }
}

TEST_F(CameraMovementTest, TheFreeCameraFliesByKeysAndNeverSinksBelowHeightOne) {
    CameraMovement* cam = MakeRig();
    PlayerShip();
    Frames(2);
    MUI_data::SetNS(eCheckNotSaved::freeCamera, true);
    cam->transform()->SetPositionAndRotation(Vector3(0, 3, 0), Quaternion::identity);
    InputInjector::KeyDown(KeyCode::UpArrow);  // FreeCameraForward
    Frames(60);
    InputInjector::KeyUp(KeyCode::UpArrow);
    EXPECT_NEAR(cam->transform()->position().z, 5, 0.1f) << "5 units per second";
    InputInjector::KeyDown(KeyCode::KeypadMinus);  // FreeCameraDown
    InputInjector::KeyDown(KeyCode::LeftControl);  // FreeCameraFast1: 25 units per second
    Frames(30);
    InputInjector::KeyUp(KeyCode::KeypadMinus);
    InputInjector::KeyUp(KeyCode::LeftControl);
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 1);
    MUI_data::SetNS(eCheckNotSaved::freeCamera, false);
}

// The palms face the camera and take the sun's light by how much the camera looks into it.
TEST_F(CameraMovementTest, ThePalmShaderGlobalsFollowTheCameraAndTheSun) {
    CameraMovement* cam = MakeRig();
    Frames(1);
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    Weather::sunDir = Vector3(0, -0.6f, 0.8f);
    Weather::sunColor = Color(0.5f, 0.4f, 0.3f, 1);
    cam->transform()->SetRotation(Quaternion::Euler(30, 90, 0));  // looking east, down
    Frames(1);
    const Vector4 right = Shader::GetGlobalVector("_CameraRight");
    EXPECT_NEAR(right.x, 0, 1e-5f);
    EXPECT_NEAR(right.z, -1, 1e-5f);
    EXPECT_EQ(right.w, 0);
    // Horizontal forward (1, 0, 0) against the sun (0, -0.6, 0.8): s = 0.5.
    const Color light = Shader::GetGlobalColor("_PalmLight");
    EXPECT_NEAR(light.r, 0.2f + 0.25f, 1e-5f);
    EXPECT_NEAR(light.g, 0.2f + 0.2f, 1e-5f);
    EXPECT_NEAR(light.b, 0.2f + 0.15f, 1e-5f);
    EXPECT_NEAR(light.a, 1.5f, 1e-5f);
    Weather::ResetForTests();
}

TEST_F(CameraMovementTest, LevelOfDetailDistances) {
    MakeRig();
    Frames(1);
    CameraMovement::t->SetPosition(Vector3());
    struct Case {
        Vector3 p;
        bool lod05, lod2;
    };
    // LOD with quality 0.5 beyond 150 units, LOD2 with lodDist 300 beyond 90.
    const Case cases[] = {
        {{89.9f, 0, 0}, false, false}, {{0, 0, 90.1f}, false, true}, {{150, 0, 0}, false, true}, {{150.1f, 0, 0}, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CameraMovement::LOD(c.p, 0.5f), c.lod05) << c.p.x << "," << c.p.z;
        EXPECT_EQ(CameraMovement::LOD2(c.p), c.lod2) << c.p.x << "," << c.p.z;
    }
}

}  // namespace
