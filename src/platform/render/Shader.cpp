/*
 * Stores global shader values and shader records in process-wide maps keyed by name. Setters go
 * through Put and getters through Get, so a missing name reads as an empty value and is not
 * inserted. Ints share the float map and colours the vector map, so setting either form under a
 * name overwrites the other.
 */
#include "platform/render/Shader.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace {

// The transparent comparator std::less<> lets find() take a string_view without building a
// std::string.
struct Globals {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
};

Globals& G() {
    static Globals globals;
    return globals;
}

template <class Map, class V>
void Put(Map& map, std::string_view name, V value) {
    auto it = map.find(name);
    // A std::string key is built only for a new name; a known one has its value replaced.
    if (it == map.end()) map.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

template <class Map>
typename Map::mapped_type Get(const Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) {
        Log::Error("Shader::Find: empty shader name");
        return nullptr;
    }
    auto& shaders = G().shaders;
    auto it = shaders.find(name);
    if (it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>(std::string(name));
    // The map keeps a reference, so a record outlives its callers and later lookups return the
    // same pointer.
    shaders.emplace(std::string(name), shader);
    return shader;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { Put(G().floats, name, value); }
void Shader::SetGlobalInt(std::string_view name, int value) {
    // A float holds whole numbers exactly only up to 16777216, so 16777217 reads back as 16777216.
    Put(G().floats, name, static_cast<float>(value));
}
void Shader::SetGlobalColor(std::string_view name, const Color& value) {
    Put(G().vectors, name, Vector4{value.r, value.g, value.b, value.a});
}
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    Put(G().vectors, name, value);
}
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value) {
    Put(G().textures, name, std::move(value));
}
float Shader::GetGlobalFloat(std::string_view name) { return Get(G().floats, name); }
int Shader::GetGlobalInt(std::string_view name) {
    // The cast drops the fraction: a global set to 2.9 as a float reads as 2.
    return static_cast<int>(Get(G().floats, name));
}
Color Shader::GetGlobalColor(std::string_view name) {
    Vector4 v = Get(G().vectors, name);
    return {v.x, v.y, v.z, v.w};
}
Vector4 Shader::GetGlobalVector(std::string_view name) { return Get(G().vectors, name); }
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    return Get(G().textures, name);
}
