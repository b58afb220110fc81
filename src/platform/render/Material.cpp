/*
 * Keeps a material's values in a name-sorted map of slots, each tagged with the kind of value it
 * holds. Setters write through Slot, which creates the entry or changes its kind; typed getters
 * read through Find, which gives null for a missing name or another kind, so the getter supplies
 * its own default. SameValues and ValueHash walk the map in its sorted order, so the order in
 * which values were set does not matter to them.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"

#include <cstring>
#include <functional>

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

Material::Property& Material::Slot(std::string_view name, Kind kind) {
    auto it = properties_.find(name);
    // std::less<> lets the map be searched with the string_view itself; a std::string is built
    // only when the name is new.
    if (it == properties_.end()) it = properties_.emplace(std::string(name), Property{}).first;
    // A change of kind resets the whole slot, so SetFloat on a texture property drops its texture,
    // scale and offset. With the kind unchanged the other fields survive, which is how
    // SetTextureScale keeps a texture set earlier.
    if (it->second.kind != kind) {
        it->second = Property{};
        it->second.kind = kind;
    }
    return it->second;
}

const Material::Property* Material::Find(std::string_view name, Kind kind) const {
    auto it = properties_.find(name);
    if (it == properties_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Kind::Float).number = value;
}
float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name, Kind::Float);
    return p ? p->number : 0.0f;
}
void Material::SetColor(std::string_view name, const Color& value) {
    Slot(name, Kind::Vector).vector = Vector4{value.r, value.g, value.b, value.a};
}
Color Material::GetColor(std::string_view name) const {
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    Slot(name, Kind::Vector).vector = value;
}
Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name, Kind::Vector);
    return p ? p->vector : Vector4::zero;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->texture : nullptr;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    // On a name not set before, this creates a texture property without a texture, and HasProperty
    // answers true from then on.
    Slot(name, Kind::Texture).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->scale : Vector2::one;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Slot(name, Kind::Texture).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = Find(name, Kind::Texture);
    return p ? p->offset : Vector2::zero;
}
bool Material::HasProperty(std::string_view name) const {
    // Goes by the name alone, so it can be true while a getter of another kind still returns its
    // default.
    return properties_.find(name) != properties_.end();
}

void Material::SetRenderQueue(int queue) {
    // -1 is tested before the clamp, which would otherwise turn it into 0: -1 gives 2000, -5 gives
    // 0 and 6000 gives 5000.
    renderQueue_ = queue == -1 ? 2000 : queue < 0 ? 0 : queue > 5000 ? 5000 : queue;
}

void Material::EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

bool Material::SameValues(const Material& o) const {
    // The sizes must match before the loop, because it steps both iterators but tests only the
    // first for its end.
    if (shader_ != o.shader_ || renderQueue_ != o.renderQueue_ || keywords_ != o.keywords_ ||
        properties_.size() != o.properties_.size())
        return false;
    for (auto a = properties_.begin(), b = o.properties_.begin(); a != properties_.end(); ++a, ++b) {
        const Property &p = a->second, &q = b->second;
        if (a->first != b->first || p.kind != q.kind) return false;
        switch (p.kind) {
            case Kind::Float:
                if (p.number != q.number) return false;
                break;
            case Kind::Vector:
                if (!(p.vector == q.vector)) return false;
                break;
            case Kind::Texture:
                if (p.texture != q.texture || !(p.scale == q.scale) || !(p.offset == q.offset)) return false;
                break;
        }
    }
    return true;
}

size_t Material::ValueHash() const {
    // Keywords and a texture's scale and offset are not part of the hash, so materials that differ
    // only there collide and need SameValues to tell them apart.
    size_t h = std::hash<std::string>{}(shader_) ^ (size_t(renderQueue_) * 0x9E3779B97F4A7C15ull);
    auto mix = [&h](size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    // The float is copied into an integer bit by bit, because a cast would drop the fraction: 0.25
    // and 0.75 would both become 0.
    auto bits = [](float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return size_t(u);
    };
    for (const auto& [name, p] : properties_) {
        mix(std::hash<std::string>{}(name));
        mix(size_t(p.kind));
        if (p.kind == Kind::Float) mix(bits(p.number));
        if (p.kind == Kind::Vector) mix(bits(p.vector.x)), mix(bits(p.vector.y)), mix(bits(p.vector.z)), mix(bits(p.vector.w));
        // Hashes the texture's address, not its content, so the result means nothing outside the
        // running process.
        if (p.kind == Kind::Texture) mix(std::hash<const void*>{}(p.texture.get()));
    }
    return h;
}
