#pragma once
// A transform animation: key frames of a child's local position, rotation (Euler angles,
// degrees) or scale, read from content "<path>.anim.json" and shared afterwards. Between
// two keys a value is interpolated linearly; before the first and after the last it holds.
// Game thread only.
//
// File layout: {"length": 1.2, "loop": true, "tracks": [
//    {"path": "Arm_L", "property": "rotation", "keys": [[0, 0, 0, 10], [0.6, 0, 0, -10]]}]}
// "path" is the child's path below the animated object ("" the object itself); a key is the
// time in seconds and three numbers.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

class AnimationClip {
public:
    enum class Property { Position, Rotation, Scale };
    struct Key {
        float time = 0;
        Vector3 value;
    };
    struct Track {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;  // by time
        Vector3 Sample(float t) const;
    };

    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<Track> tracks;

    // The clip named after the path's last part; none (logged) when the file is missing or
    // is not a clip. Tracks that cannot be read are logged and left out.
    static std::shared_ptr<AnimationClip> Load(std::string_view path);
    // Reads a clip from its parsed file; none, with the reason in `problem`.
    static std::shared_ptr<AnimationClip> Parse(const std::string& name, const nlohmann::json& doc,
                                                std::string& problem);
};

template <class T> struct ContentLoader;
template <> struct ContentLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> Load(const std::string& path) { return AnimationClip::Load(path); }
};
