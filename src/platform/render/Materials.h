#pragma once
// Materials from content: "<path>.mat.json" under the assets folder, loaded once per
// file and shared afterwards (every caller gets the same material). A small class of
// statics, used on the game thread.
//
// File layout (every key but "shader" optional):
//   {"shader": "Custom/Bar", "renderQueue": 3000, "keywords": ["FOG_ON"],
//    "floats": {"_ProgressPos": 0}, "colors": {"_Color": [1, 0, 0, 1]},
//    "vectors": {"_SunDir": [0, 1, 0, 0]},
//    "textures": {"_MainTex": {"image": "Textures/bar", "scale": [1, 1], "offset": [0, 0]}}}
// Colours take 3 or 4 numbers (alpha 1 when left out), vectors 2 to 4 (zeros after).
// A texture's picture is the PNG at "image" (Textures.h); without one the texture is none
// until code sets one (a missing picture is logged and leaves it none).
#include <memory>
#include <string>
#include <string_view>

class Material;

class Materials {
public:
    // The material named after the path's last part; none (logged) when the file is
    // missing or is not a material description. A value that does not fit its property
    // is logged and left out; the rest of the material loads. Failures are not cached.
    static std::shared_ptr<Material> Load(std::string_view path);

private:
    // Load without the lookup by path: finds the file and reads it (or its cached copy).
    static std::shared_ptr<Material> LoadFile(std::string_view path);
};

// Content names materials by resource path (see TypeBuilder.h).
template <class T> struct ContentLoader;
template <> struct ContentLoader<Material> {
    static std::shared_ptr<Material> Load(const std::string& path) { return Materials::Load(path); }
};
