/*
 * Keeps a renderer's materials in two forms: content paths waiting to be loaded, and slots that
 * each hold a material and a flag saying whether it is this renderer's own. Reads load waiting
 * paths first, so callers only see slots. The shared accessors return a slot's material as it is,
 * while material() and materials() go through OwnSlot, which copies on first access. World bounds
 * come from the subclass's local box and the object's transform.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"

Renderer::Renderer(const Renderer& other)
    : Component(other),
      slots_(other.slots_),
      materialPaths_(other.materialPaths_),
      sortingOrder_(other.sortingOrder_),
      sortingLayerName_(other.sortingLayerName_),
      shadowCastingMode_(other.shadowCastingMode_),
      receiveShadows_(other.receiveShadows_) {
    // The copied slots point at the same materials as the source, its own instances included. With
    // the flag left set, material() would return the source's instance, and changing it would
    // change both renderers.
    for (auto& slot : slots_) slot.own = false;
}

bool Renderer::isVisible() const { return isActiveAndEnabled(); }

// Content paths are an input read once: loading turns them into slots and forgets them,
// so a later content override (a template copy's fields) is read again on next use.
void Renderer::LoadContentMaterials() const {
    // No waiting paths means the slots are current and must stay; otherwise the paths replace the
    // whole slot list.
    if (materialPaths_.empty()) return;
    slots_.clear();
    for (auto& path : materialPaths_) slots_.push_back({Materials::Load(path), false});
    materialPaths_.clear();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    LoadContentMaterials();
    return slots_.empty() ? nullptr : slots_[0].material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Loading comes first so the other slots survive: with three content paths, slot 0 is replaced
    // and slots 1 and 2 keep their loaded materials.
    LoadContentMaterials();
    materialPaths_.clear();
    if (slots_.empty()) slots_.emplace_back();
    slots_[0] = {std::move(material), false};
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    LoadContentMaterials();
    std::vector<std::shared_ptr<Material>> out;
    for (auto& slot : slots_) out.push_back(slot.material);
    return out;
}

int Renderer::sharedMaterialCount() const {
    LoadContentMaterials();
    return static_cast<int>(slots_.size());
}

Material* Renderer::sharedMaterialAt(int slot) const {
    LoadContentMaterials();
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[size_t(slot)].material.get() : nullptr;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // The whole list is replaced, so waiting paths are dropped unloaded; if they stayed, the next
    // read would load them over the new slots.
    materialPaths_.clear();
    slots_.clear();
    for (auto& m : materials) slots_.push_back({std::move(m), false});
}

std::shared_ptr<Material> Renderer::OwnSlot(Slot& slot) {
    // An empty slot is left unowned, so a shared material put there later is still copied on first
    // access.
    if (!slot.own && slot.material) {
        auto copy = std::make_shared<Material>(*slot.material);
        copy->SetName(slot.material->name() + " (Instance)");
        slot.material = std::move(copy);
        slot.own = true;
    }
    return slot.material;
}

std::shared_ptr<Material> Renderer::material() {
    LoadContentMaterials();
    return slots_.empty() ? nullptr : OwnSlot(slots_[0]);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    LoadContentMaterials();
    std::vector<std::shared_ptr<Material>> out;
    for (auto& slot : slots_) out.push_back(OwnSlot(slot));
    return out;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // SetSharedMaterial has made sure slot 0 exists. A null material is not marked as owned.
    slots_[0].own = slots_[0].material != nullptr;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    SetSharedMaterials(std::move(materials));
    for (auto& slot : slots_) slot.own = slot.material != nullptr;
}

Bounds Renderer::bounds() const {
    std::optional<Bounds> local = localBounds();
    if (!local) return Bounds(transform()->position(), Vector3::zero);
    return detail::WorldAabb(*local, transform()->localToWorldMatrix());
}

// The centre moves as a point, translation included, while the half-sizes use only the 3 x 3 part.
// For a 90-degree turn about z, extents (1, 2, 3) become (2, 1, 3); without the absolute values,
// the -1 entry would give a negative half-size.
Bounds detail::WorldAabb(const Bounds& local, const Matrix4x4& m) {
    Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Each world half-size is the sum of the local half-sizes along the row's absolute
    // matrix entries: the box of the transformed box's eight corners.
    Vector3 extents{
        std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
        std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
        std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    // The field is bound to the waiting paths, not to the slots, so it is empty again once they
    // are loaded.
    type.Field("materials", &Renderer::materialPaths_)
        .Field("sortingOrder", &Renderer::sortingOrder_)
        .Field("sortingLayerName", &Renderer::sortingLayerName_)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode_)
        .Field("receiveShadows", &Renderer::receiveShadows_);
}

REGISTER_COMPONENT(Renderer, Component)
