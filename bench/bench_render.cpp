// The sea scene drawn in a window at 1280 x 720 with 60 ships in view: the player's ship
// and 59 more of a spread of classes, in a block ahead of the camera. Reports the draw
// calls of a frame (and per ship), and the wall-clock time of a frame: the engine's part
// and the drawing (on Mesa's software renderer only a guide). A plain executable, as it
// needs a display: bench_render [--frames N] [--draws]
// (default 300 frames; CI runs a few under Xvfb; --draws lists what the last frame's draws drew
// and their triangles).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WindowDriver.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/window/GlRenderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"

namespace fs = std::filesystem;

namespace {
constexpr int shipCount = 60;
constexpr int shipTypes[] = {101, 201, 301, 401, 601, 750, 861, 970, 1081, 1286, 2050, 2181};

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}
}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    bool listDraws = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--draws") == 0) listDraws = true;
    }
    const fs::path data = fs::temp_directory_path() / ("galeborn-bench-render-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    setenv("GALEBORN_SERVER_HOST", "127.0.0.1:9", 1);

    Options options;
    options.dataDir = data.string();
    options.assetsDir = GALEBORN_ASSETS_DIR;
    options.scene = "sea";
    options.seed = 1;
    options.window = std::make_pair(1280, 720);
    WindowDriver driver(options);
    std::string error;
    if (!driver.Open(error)) {
        std::fprintf(stderr, "bench_render: no window: %s\n", error.c_str());
        return 1;
    }
    if (auto code = driver.Start()) return *code;
    for (int i = 0; i < 2000 && !(SceneManager::GetActiveScene().name() == "sea" && ShipControl::GetShip()); ++i)
        if (!driver.Frame()) return 1;
    Ship* player = ShipControl::GetShip();
    Camera* camera = Camera::main();
    if (!player || !camera) {
        std::fprintf(stderr, "bench_render: the sea scene has no player's ship or camera\n");
        return 1;
    }
    // The others in a block of rows ahead of the camera, 70 m apart, sailing alongside.
    const Vector3 eye = camera->transform()->position();
    Vector3 ahead = camera->transform()->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    const Vector3 right{ahead.z, 0, -ahead.x};
    std::vector<std::shared_ptr<Manifest>> records;
    for (int i = 1; i < shipCount; ++i) {
        const int row = i / 10, column = i % 10;
        const Vector3 at = eye + ahead * (250.0f + 90.0f * float(row)) + right * (70.0f * (float(column) - 4.5f));
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, shipTypes[i % int(std::size(shipTypes))], 3);
        records.push_back(m);
        if (!m->SpawnShip(at.x, 0, at.z, 0)) {
            std::fprintf(stderr, "bench_render: a ship could not be made\n");
            return 1;
        }
    }
    for (int i = 0; i < 30; ++i) driver.Frame();

    std::vector<double> update, draw, rendererCpu;
    int drawCalls = 0, renderers = 0;
    long long triangles = 0;
    driver.renderer().SetTraceDraws(listDraws);
    const long long runsBefore = driver.renderer().runsMade();
    for (int i = 0; i < frames; ++i) {
        if (!driver.Frame()) break;
        update.push_back(driver.lastUpdateSeconds() * 1e3);
        draw.push_back(driver.lastDrawSeconds() * 1e3);
        rendererCpu.push_back(driver.lastRendererCpuSeconds() * 1e3);
        drawCalls = driver.renderer().stats().drawCalls;
        renderers = driver.renderer().stats().renderers;
        triangles = driver.renderer().stats().triangles;
    }
    std::printf("bench_render: %d ships at 1280x720, %zu frames\n", shipCount, draw.size());
    std::printf("  draw calls per frame  %d (%.2f per ship; %d mesh parts and texts, %lld triangles)\n", drawCalls,
                double(drawCalls) / shipCount, renderers, triangles);
    std::printf("  runs of merged parts  %d on the card, made %lld times in these frames\n", driver.renderer().runsOnCard(),
                driver.renderer().runsMade() - runsBefore);
    std::printf("  engine per frame      mean %.2f ms, p99 %.2f ms\n", Mean(update), Percentile(update, 0.99));
    std::printf("  drawing per frame     mean %.2f ms, p99 %.2f ms\n", Mean(draw), Percentile(draw, 0.99));
    std::printf("  renderer CPU per frame mean %.2f ms, p99 %.2f ms (%.2f of the engine's frame)\n", Mean(rendererCpu),
                Percentile(rendererCpu, 0.99), Mean(update) > 0 ? Mean(rendererCpu) / Mean(update) : 0.0);
    if (listDraws) {
        // What the last frame's draws drew, the same ones counted together with their
        // triangles.
        const auto& stats = driver.renderer().stats();
        std::map<std::string, std::pair<int, long long>> counts;
        for (size_t d = 0; d < stats.draws.size(); ++d) {
            auto& [n, t] = counts[stats.draws[d]];
            ++n;
            t += stats.drawTriangles[d];
        }
        for (const auto& [what, n] : counts) std::printf("  %4d %7lld  %s\n", n.first, n.second, what.c_str());
    }
    const int code = driver.Finish();
    fs::remove_all(data);
    return code;
}
