#pragma once
// What the window tests share: a copy of the content and a fresh data folder for a run, the
// window's screenshots read back as pixels (kept under the build's screenshots/ for a person
// to look at), frames run until a condition holds, clicks through SDL's event queue, and
// the fixture that opens the driver's window.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WindowDriver.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/window/GlWindow.h"
#include "ships/ShipControl.h"

namespace windowkit {

namespace fs = std::filesystem;

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

#define NEED_DISPLAY()                                                                             \
    if (!HaveDisplay()) GTEST_SKIP() << "no X display (scripts/test.sh runs these tests under Xvfb)"

// Where the screenshots of the run are kept for a person to look at.
inline fs::path ShotDir() {
    fs::path dir = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// A copy of the content with the test's own scene and material, and a fresh data folder.
struct Workspace {
    Workspace() {
        // The configuration download goes to a closed port on loopback, never out.
        setenv("GALEBORN_SERVER_HOST", "127.0.0.1:9", 1);
        root = fs::temp_directory_path() / ("galeborn-window-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::copy(GALEBORN_ASSETS_DIR, root / "assets", fs::copy_options::recursive);
        fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / "WindowMenu.scene.json",
                      root / "assets" / "Scenes" / "WindowMenu.scene.json");
        std::ofstream(root / "assets" / "Materials" / "WindowTestRed.mat.json")
            << R"({"shader": "Galeborn/UI", "colors": {"_Color": [0.9, 0.1, 0.1, 1]}})";
        // A picture of two pixels: green on the left, white on the right.
        const unsigned char flag[] = {0, 200, 0, 255, 255, 255, 255, 255};
        fs::create_directories(root / "assets" / "Textures");
        stbi_write_png((root / "assets" / "Textures" / "WindowTestFlag.png").c_str(), 2, 1, 4, flag, 8);
        std::ofstream(root / "assets" / "Materials" / "WindowTestFlag.mat.json")
            << R"({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Textures/WindowTestFlag"}}})";
    }
    ~Workspace() {
        Resources::SetRoot("");
        fs::remove_all(root);
    }
    Options Make(const std::string& scene, int w, int h) const {
        Options o;
        o.dataDir = (root / "data").string();
        o.assetsDir = (root / "assets").string();
        o.scene = scene;
        o.seed = 1;
        o.window = std::make_pair(w, h);
        return o;
    }
    // The same with a script of inputs (kept in the workspace) that the run plays.
    Options Make(const std::string& scene, int w, int h, const std::string& script) const {
        Options o = Make(scene, w, h);
        const fs::path file = root / "script.txt";
        std::ofstream(file) << script;
        o.scriptFile = file.string();
        return o;
    }
    fs::path root;
};

// The window's image: RGBA, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // The pixel at x, y counted from the bottom-left corner (the engine's screen points).
    Color At(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    }
};

inline Image Load(const fs::path& png) {
    Image img;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &img.width, &img.height, &channels, 4);
    if (data) {
        img.rgba.assign(data, data + size_t(img.width) * size_t(img.height) * 4);
        stbi_image_free(data);
    }
    return img;
}

inline float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Runs a shell command, its output into `out`; its exit code (-1 when it did not exit).
inline int RunCommand(const std::string& cmd, std::string& out) {
    int code = -1;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf;
        while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
        const int status = ::pclose(p);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return code;
}

// The pixels (every second one each way) of the palm sheet's fronds: clearly green, unlike
// the sea, the sky, the sand and the HUD.
inline int PalmGreens(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const Color c = img.At(x, y);
            n += c.g > c.r + 0.15f && c.g > c.b + 0.15f ? 1 : 0;
        }
    return n;
}

// Runs frames until `done` holds (at most `limit` frames); false if the run ended first.
inline bool RunUntil(WindowDriver& driver, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (!driver.Frame()) return false;
    }
    return done();
}

// Presses and releases the primary button at a screen point (from the bottom-left
// corner) through SDL's event queue, a frame each, as the window system would.
inline void ClickThroughSdl(WindowDriver& driver, const Vector3& at) {
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = driver.window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        // Window rows count from the top.
        e.button.x = int(at.x);
        e.button.y = driver.window().height() - 1 - int(at.y);
        SDL_PushEvent(&e);
        driver.Frame();
    }
}

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        TestResets::RunAll();
        Prefs::Reset();
    }
    // Opens the driver's window and runs the game until `ready` holds, then `settle`
    // frames more; then the screenshot `shot` (kept under screenshots/) is taken and read.
    void Show(WindowDriver& driver, const std::function<bool()>& ready, int settle, const std::string& shot,
              Image& img) {
        std::string error;
        ASSERT_TRUE(driver.Open(error)) << error;
        ASSERT_FALSE(driver.Start());
        ASSERT_TRUE(RunUntil(driver, ready, 1500));
        ASSERT_NO_FATAL_FAILURE(Shoot(driver, settle, shot, img));
    }
    // Runs `settle` frames, then takes the screenshot `shot` and reads it.
    static void Shoot(WindowDriver& driver, int settle, const std::string& shot, Image& img) {
        std::string error;
        for (int i = 0; i < settle; ++i) ASSERT_TRUE(driver.Frame());
        const fs::path file = ShotDir() / shot;
        ASSERT_TRUE(driver.Screenshot(file.string(), error)) << error;
        img = Load(file);
        ASSERT_EQ(img.width, driver.window().width());
        ASSERT_EQ(img.height, driver.window().height());
    }
    // Opens the driver's window and runs the game until the sea scene has the player's ship.
    static void OpenAtSea(WindowDriver& driver) {
        std::string error;
        ASSERT_TRUE(driver.Open(error)) << error;
        ASSERT_FALSE(driver.Start());
        ASSERT_TRUE(RunUntil(driver, [] { return SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip(); },
                             1500));
    }
    static std::function<bool()> InScene(std::string name) {
        return [name] { return SceneManager::GetActiveScene().name() == name; };
    }
    Workspace space;
};

// A box on the screen, in pixels from the bottom-left corner.
struct ScreenBox {
    float x0, y0, x1, y1;
    bool Inside(const ScreenBox& o, float slack = 1) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
    bool Meets(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The camera of the widget layer: the sea scene's "MUI_Camera", the main menu's "UICamera".
inline const Camera& WidgetCamera() {
    for (const char* name : {"MUI_Camera", "UICamera"})
        if (GameObject* go = GameObject::Find(name))
            if (const Camera* camera = go->GetComponent<Camera>()) return *camera;
    static const Camera none;
    ADD_FAILURE() << "no widget camera";
    return none;
}

inline ScreenBox OnScreen(const Bounds& b) {
    const Vector3 lo = WidgetCamera().WorldToScreenPoint(b.center - b.extents);
    const Vector3 hi = WidgetCamera().WorldToScreenPoint(b.center + b.extents);
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

inline GameObject* Child(GameObject* go, const std::string& path) {
    Transform* t = go ? go->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

inline std::string Text(GameObject* go, const std::string& path) {
    GameObject* child = Child(go, path);
    TextMesh* t = child ? child->GetComponent<TextMesh>() : nullptr;
    return t ? t->text() : "<none>";
}

// The pixels of a rectangle that differ from `ground` by more than `by`.
inline int Standing(const Image& img, const ScreenBox& r, const Color& ground, float by = 0.3f) {
    int n = 0;
    for (int y = int(r.y0); y <= int(r.y1); ++y)
        for (int x = int(r.x0); x <= int(r.x1); ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && Distance(img.At(x, y), ground) > by) ++n;
    return n;
}

// Every text under `root` that is drawn lies inside `frame`, stands out from what lies
// behind it (the pixels just left of its box), and covers no other text under `root`; there
// are more than `fewest` of them.
inline void ExpectTextsLaidOut(const Image& img, GameObject* root, const ScreenBox& frame, size_t fewest = 3) {
    std::vector<std::pair<ScreenBox, const TextMesh*>> texts;
    for (TextMesh* t : root->GetComponentsInChildren<TextMesh>()) {
        const Renderer* drawn = t->gameObject()->GetComponent<Renderer>();
        if (t->text().empty() || !drawn || !drawn->enabled() || !t->gameObject()->activeInHierarchy()) continue;
        const ScreenBox r = OnScreen(t->bounds());
        SCOPED_TRACE(t->gameObject()->name() + " \"" + t->text() + "\"");
        EXPECT_TRUE(r.Inside(frame)) << "outside the frame";
        const Color behind = img.At(std::max(0, int(r.x0) - 3), int((r.y0 + r.y1) / 2));
        EXPECT_GT(Standing(img, r, behind), 6) << "not drawn, or faint on its plate";
        for (const auto& [other, mesh] : texts) EXPECT_FALSE(r.Meets(other)) << "covers \"" << mesh->text() << "\"";
        texts.emplace_back(r, t);
    }
    EXPECT_GT(texts.size(), fewest);
}

}  // namespace windowkit
