/*
 * Turns the places found in a tree of JSON documents into islands, and gives the land level at a
 * point of the map. ReadPlaces gathers the places first; the LandShape constructor then fixes one
 * blob for each place it keeps, and Level only reads those blobs. Shapes come from a hash of the
 * area number instead of a random source, so the same places give the same land on every run.
 */
#include "LandShape.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numbers>

namespace {

void Collect(const nlohmann::json& o, std::vector<Place>& out) {
    // value() throws on anything but an object, so other JSON kinds end the recursion here.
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
            out.push_back(p);
        }
    }
    for (const auto& child : o.value("children", nlohmann::json::array())) Collect(child, out);
    if (o.contains("object")) Collect(o["object"], out);
    for (const auto& root : o.value("objects", nlohmann::json::array())) Collect(root, out);
}

// A fixed hash of an area number to [0, 1).
double Hash01(int area, int salt) {
    // Going through uint32_t keeps a negative area defined, and the unsigned products may wrap.
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::uint32_t>(area)) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(salt) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 fit a double exactly, so the result never rounds up to 1.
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
    // Directory iteration has no specified order; sorting keeps the places in a repeatable one.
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
    for (const Place& p : places) {
        // The match place is no part of the campaign's sea.
        if (p.area == 500) continue;
        // Size 0 gives 0.15; size 4 and above give 0.31.
        const double radius = 0.15 + 0.04 * std::clamp(p.size, 0, 4);
        // The land lies south of the place (between 200 and 340 degrees, map y up), away
        // from the harbour north of it; its coast passes kOffshore from the place, so the
        // place's own island stands in open water just off the shore.
        const double toward = (200 + 140 * Hash01(p.area, 1)) / 360 * twoPi;
        Blob b{0, 0, radius, Hash01(p.area, 2) * twoPi, Hash01(p.area, 3) * twoPi};
        // Coast needs only the radius and phases, so the centre can still be zero here. The half
        // turn looks from the middle back to the place.
        const double middle = Coast(b, toward + std::numbers::pi) + kOffshore;
        b.cx = p.x + std::cos(toward) * middle;
        b.cy = p.y + std::sin(toward) * middle;
        blobs_.push_back(b);
    }
}

double LandShape::Coast(const Blob& b, double angle) {
    // Whole multiples of the angle make the coast close on itself after a full turn. It stays
    // within 0.66 to 1.34 radii.
    return b.radius * (1 + 0.22 * std::sin(3 * angle + b.phase1) + 0.12 * std::sin(5 * angle + b.phase2));
}

double LandShape::Level(double x, double y) const {
    double level = 0;
    for (const Blob& b : blobs_) {
        const double dx = x - b.cx, dy = y - b.cy;
        const double d2 = dx * dx + dy * dy;
        // The level reaches 0 a third of a radius off the coast, at most about 1.67 radii out, so
        // this skip cuts nothing off.
        const double reach = b.radius * 1.8;
        if (d2 > reach * reach) continue;
        const double d = std::sqrt(d2);
        const double coast = Coast(b, std::atan2(dy, dx));
        // e > 0 inland (1 at the middle), e < 0 out at sea.
        const double e = (coast - d) / b.radius;
        // Both branches meet at 0.48 when e is 0. For example, e = 0.3 gives 0.73 and e = -0.1
        // gives 0.336.
        const double here = e >= 0 ? 0.48 + 0.5 * SmoothStep(e / 0.6) : 0.48 * std::max(0.0, 1 + e * 3);
        // Overlapping islands merge by the higher level, whatever their order.
        level = std::max(level, here);
    }
    return level;
}
