/*
 * Reads key-frame clips from JSON content and samples their tracks. Load resolves the path to a
 * file, returns the cached clip if there is one, and otherwise has Parse build it. Parse sorts
 * each track's keys by time, an order that Track::Sample relies on for its binary search.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonDocuments.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {
// Created on first use. The map holds a shared_ptr, so a loaded clip stays alive after its last
// user lets go.
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> cache;
    return cache;
}
}  // namespace

Vector3 AnimationClip::Track::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t; the end checks above ensure that a numeric t has one, with
    // a key before it. Where two keys share a time, the later one in the list becomes the start of
    // the next span, which makes a step.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // With keys 10 at 0 s and -10 at 0.6 s, t = 0.15 gives f = 0.25 and the value 5.
    const float f = span > 0 ? (t - a.time) / span : 1;
    return a.value + (b.value - a.value) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const std::string& name, const nlohmann::json& doc,
                                                    std::string& problem) {
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // A missing or non-numeric length leaves the default of 1; a negative one becomes 0.
    if (auto it = doc.find("length"); it != doc.end() && it->is_number()) clip->length = std::max(it->get<float>(), 0.0f);
    if (auto it = doc.find("loop"); it != doc.end() && it->is_boolean()) clip->loop = it->get<bool>();
    auto tracks = doc.find("tracks");
    if (tracks == doc.end() || !tracks->is_array()) {
        problem = "no \"tracks\" list";
        return nullptr;
    }
    static const std::map<std::string, Property> properties = {
        {"position", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale}};
    for (const nlohmann::json& t : *tracks) {
        Track track;
        const auto property = t.is_object() ? t.find("property") : t.end();
        const auto p = property != t.end() && property->is_string() ? properties.find(property->get<std::string>())
                                                                      : properties.end();
        const auto keys = t.is_object() ? t.find("keys") : t.end();
        // A faulty track costs only itself: the rest of the clip still loads, even if no track
        // remains.
        if (p == properties.end() || keys == t.end() || !keys->is_array()) {
            Log::Error("AnimationClip: " + name + ": a track without a property or keys left out");
            continue;
        }
        track.property = p->second;
        if (auto path = t.find("path"); path != t.end() && path->is_string()) track.path = path->get<std::string>();
        bool good = true;
        for (const nlohmann::json& k : *keys) {
            // One malformed key rejects the whole track, not just that key, so no motion plays
            // with a gap in it.
            if (!k.is_array() || k.size() != 4 || !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); })) {
                good = false;
                break;
            }
            track.keys.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
        }
        if (!good || track.keys.empty()) {
            Log::Error("AnimationClip: " + name + ": a track with bad keys left out");
            continue;
        }
        // Stable, so keys with equal times keep their file order and a step goes in the direction
        // written.
        std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        clip->tracks.push_back(std::move(track));
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view path) {
    auto file = Resources::Resolve(path, {".anim.json"});
    if (!file) {
        Log::Error("AnimationClip::Load: no clip \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Keyed by the resolved file, so different paths that lead to one file share one clip, named
    // after the path that loaded it first.
    if (auto it = Cache().find(file->string()); it != Cache().end()) return it->second;
    std::string problem;
    auto doc = JsonDocuments::Read(*file, problem);
    const size_t slash = path.find_last_of('/');
    // "units/walk" gives "walk"; a path without a slash is the name itself.
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto clip = doc ? Parse(name, *doc, problem) : nullptr;
    if (!clip) {
        Log::Error("AnimationClip::Load: " + std::string(path) + ": " + problem);
        return nullptr;
    }
    // Only successes are stored, so a clip that failed to load is read again at the next request.
    Cache().emplace(file->string(), clip);
    return clip;
}
