#include "LandShape.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>

namespace {

void Collect(const nlohmann::json& o, std::vector<Place>& out) {
    if (!o.is_object()) return;
    if (o.value("tag", "") == "Location" && o.contains("position") && o["position"].is_array() &&
        o["position"].size() >= 2) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "Location") continue;
            Place p;
            p.area = c.value("area", 0);
            p.size = c.value("size", 0);
            p.x = o["position"][0].get<double>();
            p.y = o["position"][1].get<double>();
            const auto fields = c.value("fields", nlohmann::json::object());
            p.town = fields.is_object() && fields.value("type", 0) == 1;
            p.giverBase = c.value("sideQuestsGiverBase", 0) != 0;
            out.push_back(p);
        }
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) Collect(child, out);
    if (o.contains("object")) Collect(o["object"], out);
    for (const auto& root : o.value("objects", nlohmann::json::array())) Collect(root, out);
}

// A fixed hash of an area number to [0, 1).
double Hash01(int area, int salt) {
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::uint32_t>(area)) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(salt) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

double SmoothStep(double e) {
    e = std::clamp(e, 0.0, 1.0);
    return e * e * (3 - 2 * e);
}

}  // namespace

std::vector<Place> ReadPlaces(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Place> places;
    for (const auto& f : files) {
        std::ifstream in(f);
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            std::cerr << "worldgen: " << f.string() << " is not JSON; left out\n";
            continue;
        }
        Collect(doc, places);
    }
    return places;
}

LandShape::LandShape(const std::vector<Place>& places) {
    constexpr double twoPi = 2 * std::numbers::pi;
    std::vector<Place> kept;
    for (const Place& p : places) {
        // The match place is no part of the campaign's sea.
        if (p.area == 500) continue;
        // The land lies south of the place (between 200 and 340 degrees, map y up), away
        // from the harbour north of it.
        blobs_.push_back(Island(p, (200 + 140 * Hash01(p.area, 1)) / 360 * twoPi));
        kept.push_back(p);
    }
    OpenRoutesToTowns(kept);
}

LandShape::Blob LandShape::Island(const Place& p, double toward) {
    constexpr double twoPi = 2 * std::numbers::pi;
    const double radius = 0.15 + 0.04 * std::clamp(p.size, 0, 4);
    Blob b{0, 0, radius, Hash01(p.area, 2) * twoPi, Hash01(p.area, 3) * twoPi};
    // The coast passes offshore from the place, so the place's own island stands in open
    // water just off the shore.
    const double middle = Coast(b, toward + std::numbers::pi) + offshore;
    b.cx = p.x + std::cos(toward) * middle;
    b.cy = p.y + std::sin(toward) * middle;
    return b;
}

double LandShape::SampledLevel(double x, double y, std::size_t skip) const {
    // As the shore map holds the land: the level at the pixel centres around the point,
    // blended.
    const double px = (x - leftEdge) / sideLength * shoreMapSize - 0.5, py = (y - bottomEdge) / sideLength * shoreMapSize - 0.5;
    const double x0 = std::floor(px), y0 = std::floor(py), fx = px - x0, fy = py - y0;
    auto at = [&](double ix, double iy) {
        const double mx = leftEdge + (ix + 0.5) / shoreMapSize * sideLength, my = bottomEdge + (iy + 0.5) / shoreMapSize * sideLength;
        double level = 0;
        for (std::size_t k = 0; k < blobs_.size(); ++k)
            if (k != skip) level = std::max(level, BlobLevel(blobs_[k], mx, my));
        return level;
    };
    return at(x0, y0) * (1 - fx) * (1 - fy) + at(x0 + 1, y0) * fx * (1 - fy) + at(x0, y0 + 1) * (1 - fx) * fy +
           at(x0 + 1, y0 + 1) * fx * fy;
}

double LandShape::HighestOnLine(const Place& a, const Place& b, std::size_t skip, double enough) const {
    constexpr double step = 0.004;  // map units, finer than a pixel of the shore map
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(2, static_cast<int>(length / step));
    double highest = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        highest = std::max(highest, SampledLevel(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, skip));
        if (highest >= enough) break;
    }
    return highest;
}

bool LandShape::NearLine(const Blob& b, const Place& a, const Place& c) {
    const double dx = c.x - a.x, dy = c.y - a.y, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((b.cx - a.x) * dx + (b.cy - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(a.x + dx * t - b.cx, a.y + dy * t - b.cy) < b.radius * 2;
}

void LandShape::OpenRoutesToTowns(const std::vector<Place>& kept) {
    // A town is reached when a line from a mission place stays below the coast's level.
    // Otherwise the mission places whose line only the town's own island blocks are tried,
    // nearest first: the turned island has to leave that line well off every coast and
    // close no line between two other places that was open.
    constexpr double coastLevel = 0.48, clearWater = 0.3;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    for (std::size_t t = 0; t < kept.size(); ++t) {
        const Place& town = kept[t];
        if (!town.town) continue;
        std::vector<std::pair<double, std::size_t>> candidates;
        bool reached = false;
        for (std::size_t s = 0; s < kept.size() && !reached; ++s) {
            const Place& start = kept[s];
            if (start.town || start.giverBase) continue;
            if (HighestOnLine(start, town, none, coastLevel) < coastLevel)
                reached = true;
            else if (HighestOnLine(start, town, t, coastLevel) < coastLevel)
                candidates.push_back({std::hypot(start.x - town.x, start.y - town.y), s});
        }
        if (reached) continue;
        std::sort(candidates.begin(), candidates.end());
        const Blob before = blobs_[t];
        bool opened = false;
        for (std::size_t c = 0; c < candidates.size() && !opened; ++c) {
            // The town's land goes to its far side from that place, or turned somewhat
            // from there.
            const Place& start = kept[candidates[c].second];
            const double away = std::atan2(town.y - start.y, town.x - start.x);
            for (double turn : {0.0, 30.0, -30.0, 60.0, -60.0, 90.0, -90.0, 120.0, -120.0}) {
                const Blob turned = Island(town, away + turn / 180 * std::numbers::pi);
                blobs_[t] = turned;
                bool fit = HighestOnLine(start, town, none, clearWater) < clearWater;
                for (std::size_t i = 0; i < kept.size() && fit; ++i)
                    for (std::size_t j = i + 1; j < kept.size() && fit; ++j) {
                        if (i == t || j == t || !NearLine(turned, kept[i], kept[j])) continue;
                        blobs_[t] = before;
                        const bool open = HighestOnLine(kept[i], kept[j], none, coastLevel) < coastLevel;
                        blobs_[t] = turned;
                        fit = !open || HighestOnLine(kept[i], kept[j], none, coastLevel) < coastLevel;
                    }
                if (fit) {
                    opened = true;
                    break;
                }
                blobs_[t] = before;
            }
        }
    }
}

double LandShape::Coast(const Blob& b, double angle) {
    return b.radius * (1 + 0.22 * std::sin(3 * angle + b.phase1) + 0.12 * std::sin(5 * angle + b.phase2));
}

double LandShape::BlobLevel(const Blob& b, double x, double y) {
    const double dx = x - b.cx, dy = y - b.cy;
    const double d2 = dx * dx + dy * dy;
    const double reach = b.radius * 1.8;
    if (d2 > reach * reach) return 0;
    const double d = std::sqrt(d2);
    const double coast = Coast(b, std::atan2(dy, dx));
    // e > 0 inland (1 at the middle), e < 0 out at sea.
    const double e = (coast - d) / b.radius;
    return e >= 0 ? 0.48 + 0.5 * SmoothStep(e / 0.6) : 0.48 * std::max(0.0, 1 + e * 3);
}

double LandShape::Level(double x, double y) const {
    double level = 0;
    for (const Blob& b : blobs_) level = std::max(level, BlobLevel(b, x, y));
    return level;
}
