/*
 * Checks a camera's mapping between world, screen and viewport coordinates, then its aspect, its
 * lookup by tag, its loading from a scene and the screen settings it depends on. The parameterized
 * tests build a camera from a table row, project points known to lie ahead of it and map them
 * back, so no expected pixel values are needed. The fixed tests compare against numbers worked out
 * by hand. Screen size is state shared by all of them: several tests resize it, while others count
 * on 1280 by 720 at their start, so that size must be in force again for each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace {

// Compares axis by axis, so a failure names the component that is off. The failure is reported at
// these lines rather than at the caller's.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    // Vertical field of view in degrees for a perspective row, half the view height in world units
    // for an orthographic one.
    float fovOrSize;
    int screenWidth, screenHeight;
    Rect viewport;
};

// Each projection appears once unrotated with the full screen and once turned with a partial
// viewport. The partial ones catch a missing offset: the last row covers pixels 512 to 1024 across
// and 384 to 768 up, so its viewport (0, 0) is screen (512, 384).
const CameraCase cases[] = {
    {"PerspectiveAtOrigin", false, {0, 0, 0}, {0, 0, 0}, 60, 1280, 720, {0, 0, 1, 1}},
    {"PerspectiveTurnedInViewport", false, {3, -2, 7}, {20, 135, 10}, 45, 800, 600,
     {0.25f, 0, 0.5f, 1}},
    {"OrthographicAtOrigin", true, {0, 0, -10}, {0, 0, 0}, 5, 1280, 720, {0, 0, 1, 1}},
    {"OrthographicTurnedInViewport", true, {10, 5, 0}, {30, -60, 0}, 3.5f, 1024, 768,
     {0.5f, 0.5f, 0.5f, 0.5f}},
};

class CameraTable : public RenderTest, public ::testing::WithParamInterface<CameraCase> {
protected:
    // Builds the camera of the current row. Aspect is left unset, so it follows the viewport: 800
    // by 600 with half the width gives 400 / 600.
    Camera* Make() {
        const CameraCase& c = GetParam();
        Screen::SetSize(c.screenWidth, c.screenHeight);
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
        auto* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(c.orthographic);
        if (c.orthographic) cam->SetOrthographicSize(c.fovOrSize);
        else cam->SetFieldOfView(c.fovOrSize);
        cam->SetRect(c.viewport);
        return cam;
    }
    // Points in front of the camera, given in its own axes (right, up, forward).
    std::vector<Vector3> PointsInFront(const Camera* cam) {
        std::vector<Vector3> out;
        // Every local z is positive, because a perspective projection divides by the depth and a
        // point beside or behind the camera would not come back.
        for (Vector3 local : {Vector3{0, 0, 5}, Vector3{1.5f, -0.7f, 12}, Vector3{-3, 2, 40}})
            out.push_back(cam->transform()->position() + cam->transform()->rotation() * local);
        return out;
    }
};

}  // namespace

TEST_P(CameraTable, ScreenAndViewportRoundTripsGiveThePointBack) {
    Camera* cam = Make();
    Vector3 forward = cam->transform()->forward();
    for (const Vector3& p : PointsInFront(cam)) {
        Vector3 screen = cam->WorldToScreenPoint(p);
        // Screen z is the depth along forward, not the straight distance: local (-3, 2, 40) must
        // give 40, though it lies about 40.16 away. The way back to the world relies on this
        // value.
        EXPECT_NEAR(screen.z, Vector3::Dot(p - cam->transform()->position(), forward), 1e-3f);
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
        Vector3 viewport = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(viewport), p, 2e-3f);
        // The tolerance is tighter here since x and y are fractions of the viewport, not world
        // units.
        ExpectNear(cam->ScreenToViewportPoint(screen), viewport, 1e-4f);
    }
}

TEST_P(CameraTable, RaysFromTheScreenCentreRunAlongForwardAndThroughProjectedPoints) {
    Camera* cam = Make();
    Rect pixels = cam->pixelRect();
    Ray centre = cam->ScreenPointToRay(Vector3{pixels.center().x, pixels.center().y, 0});
    Vector3 forward = cam->transform()->forward();
    ExpectNear(centre.direction, forward, 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(centre.origin, cam->transform()->position() + forward * cam->nearClipPlane(), 1e-4f);

    for (const Vector3& p : PointsInFront(cam)) {
        Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
        Vector3 toPoint = p - ray.origin;
        // Removing the part of toPoint that runs along the ray leaves the perpendicular offset,
        // whose length is the point's distance from the line. This holds only for a direction of
        // unit length.
        Vector3 offLine = toPoint - ray.direction * Vector3::Dot(toPoint, ray.direction);
        EXPECT_LT(offLine.magnitude(), 2e-3f);
        // The distance alone would also accept a point behind the origin, so the sign is checked
        // too.
        EXPECT_GT(Vector3::Dot(toPoint, ray.direction), 0);
    }
}

// The row's name becomes the test's suffix, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Render, CameraTable, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

class CameraProjection : public RenderTest {};

TEST_F(CameraProjection, PerspectivePlacesPointsByTheVerticalFieldOfView) {
    Screen::SetSize(100, 100);
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->SetFieldOfView(90);
    // At 90 degrees a point as far to the side as it is ahead lies on the viewport's edge;
    // +x is right and +y up on the screen.
    ExpectNear(cam->WorldToViewportPoint({1, 0, 1}), {1, 0.5f, 1}, 1e-5f);
    ExpectNear(cam->WorldToViewportPoint({0, 1, 1}), {0.5f, 1, 1}, 1e-5f);
    // At depth 4 the half width is 4, so -2 is half way from the centre to the left edge: 0.5 -
    // 0.25 = 0.25.
    ExpectNear(cam->WorldToViewportPoint({-2, 0, 4}), {0.25f, 0.5f, 4}, 1e-5f);

    // Turned by yaw 90 the camera looks along +x, and its right is -z.
    cam->transform()->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->WorldToViewportPoint({5, 0, -5}), {1, 0.5f, 5}, 1e-4f);
}

TEST_F(CameraProjection, OrthographicSizeIsHalfTheViewHeight) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {640, 360, 10}, 1e-3f);
    // Half the height is 5, so half the width is 5 × 1280 / 720, about 8.89, and this point is the
    // top right corner.
    ExpectNear(cam->WorldToScreenPoint({5.0f * 1280 / 720, 5, 0}), {1280, 720, 10}, 1e-2f);
    // Screen (0, 0) is the bottom left corner, and depth 3 from a camera at z -10 gives z -7.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 3}), {-5.0f * 1280 / 720, -5, -7}, 1e-3f);
}

TEST_F(CameraProjection, AspectFollowsTheScreenViewportAndTargetUnlessSet) {
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720);
    Screen::SetSize(800, 600);
    EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600);
    cam->SetRect({0, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600);
    EXPECT_EQ(cam->pixelWidth(), 400);
    EXPECT_EQ(cam->pixelHeight(), 600);
    cam->SetAspect(2);
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600);

    // A viewport reaching past the target is clamped to it.
    cam->SetRect({0.5f, -0.5f, 1, 1});
    // On 800 by 600 the rect asks for x 400 to 1200 and y -300 to 300. Clamping cuts both ends,
    // leaving 400 to 800 and 0 to 300, rather than shifting the rect inside.
    Rect pixels = cam->pixelRect();
    EXPECT_FLOAT_EQ(pixels.x, 400);
    EXPECT_FLOAT_EQ(pixels.y, 0);
    EXPECT_FLOAT_EQ(pixels.width, 400);
    EXPECT_FLOAT_EQ(pixels.height, 300);

    // Rendering into a texture, the texture's size counts, not the screen's.
    cam->SetRect({0, 0, 1, 1});
    cam->SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 24));
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    ExpectNear(cam->ViewportToScreenPoint({1, 1, 0}), {256, 128, 0}, 1e-4f);
}

// Each rejected camera fails on one condition only: the first has no tag, the second is disabled,
// the third sits on an inactive object.
TEST_F(CameraProjection, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* ui = GameObject::Create("UI");
    auto* uiCam = ui->AddComponent<Camera>();
    GameObject* off = GameObject::Create("Off");
    off->SetTag("MainCamera");
    off->AddComponent<Camera>()->SetEnabled(false);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("MainCamera");
    hidden->AddComponent<Camera>();
    hidden->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    GameObject* game = GameObject::Create("Game");
    game->SetTag("MainCamera");
    auto* gameCam = game->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), gameCam);
    // The list needs no tag but still leaves out the disabled and the inactive camera. Order
    // matters in this comparison.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{uiCam, gameCam}));
}

TEST_F(CameraProjection, FieldsComeFromContent) {
    WriteAsset("Scenes/Sea.scene.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -20],
         "components": [{"type": "Camera", "fieldOfView": 40, "farClipPlane": 2500,
                         "nearClipPlane": 1, "depth": -1, "cullingMask": 5,
                         "clearFlags": 2, "backgroundColor": [0, 0, 0]}]},
        {"name": "MUI_Camera", "components": [{"type": "Camera", "orthographic": true,
                                               "orthographicSize": 3}]}]})");
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Sea"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name(), "Main Camera");
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 2500);
    EXPECT_FLOAT_EQ(cam->nearClipPlane(), 1);
    EXPECT_FLOAT_EQ(cam->depth(), -1);
    EXPECT_EQ(cam->cullingMask(), 5);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    // The content gives three components, so the alpha left out must come out as that of
    // Color::black.
    EXPECT_EQ(cam->backgroundColor(), Color::black);
    Camera* ui = GameObject::Find("MUI_Camera")->GetComponent<Camera>();
    EXPECT_TRUE(ui->orthographic());
    EXPECT_FLOAT_EQ(ui->orthographicSize(), 3);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    EXPECT_TRUE(errors.empty());
}

class ScreenRecord : public RenderTest {};

TEST_F(ScreenRecord, DefaultsResolutionsAndRefusedSizes) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FLOAT_EQ(Screen::dpi(), 96);
    // The third number is the refresh rate. SetResolution below names none, and 60 is kept.
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1280, 720, 60}));
    // Without a mode list the current mode is the only one.
    EXPECT_EQ(Screen::resolutions(), (std::vector<Resolution>{{1280, 720, 60}}));

    Screen::SetSafeArea({40, 0, 1200, 720});
    Screen::SetResolution(1920, 1080, true);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_FLOAT_EQ(Screen::safeArea().width, 1920);  // a new size has no notch rule yet
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 60}));

    // A size with a zero or negative side is refused whole, with one error each: the width stays
    // 1920 and the false for full screen is not applied either.
    Screen::SetResolution(0, 1080, false);
    Screen::SetSize(800, -1);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_TRUE(Screen::fullScreen());

    std::vector<Resolution> modes{{1280, 720, 60}, {1280, 720, 75}, {1920, 1080, 60}};
    Screen::SetResolutions(modes);
    EXPECT_EQ(Screen::resolutions(), modes);
    // The size need not be in the mode list just set, and a refresh rate of 0 is stored as given
    // instead of falling back to 60.
    Screen::SetSize(640, 480, 160, 0);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{640, 480, 0}));
    EXPECT_FLOAT_EQ(Screen::dpi(), 160);

    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), -1);
}
