#pragma once
// Base of the components that draw their object: the materials it draws with, whether it
// is visible, its world bounds, its sorting and shadow settings. Headless nothing is drawn
// and nothing is culled: these are records for the game and tests. Owned by its object.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"

class Material;
struct Matrix4x4;
template <class T> class TypeBuilder;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
public:
    Renderer() = default;
    // The copy draws with the same materials, but none of them counts as its own
    // instance, so its first material() makes its own copy.
    Renderer(const Renderer& other);

    // Enabled and its object active in the hierarchy: headless there is no camera culling,
    // so a renderer that would draw counts as seen.
    bool isVisible() const;

    // The materials as assigned, shared with whoever else uses them.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    // The slots and one slot's shared material (none when empty) without copying the
    // list, for the window's renderer, which reads them every frame.
    int sharedMaterialCount() const;
    Material* sharedMaterialAt(int slot) const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own materials: the first access to a slot replaces the shared
    // material there by a copy named "<name> (Instance)", which later calls return, so
    // changing it leaves the shared one alone. material() is slot 0 (none when there is no
    // slot or the slot is empty); materials() every slot.
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();
    // Assigned materials become this renderer's own (material() does not copy them).
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world-space box holding the drawn geometry's local box under the object's
    // transform; a zero-size box at the object's position when there is no geometry.
    Bounds bounds() const;
    // The drawn geometry's box in the object's own space, when there is geometry.
    virtual std::optional<Bounds> localBounds() const { return std::nullopt; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }

    // Content fields: "materials" (resource paths of materials, loaded with Materials::Load
    // on first use), "sortingOrder", "sortingLayerName", "shadowCastingMode" (0..3),
    // "receiveShadows".
    static void Describe(TypeBuilder<Renderer>& type);

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;  // an instance made for (or given to) this renderer
    };
    void LoadContentMaterials() const;
    std::shared_ptr<Material> OwnSlot(Slot& slot);

    mutable std::vector<Slot> slots_;
    // Set by content; turned into slots on first use.
    mutable std::vector<std::string> materialPaths_;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
};

namespace detail {
// The axis-aligned box holding `local` transformed by `m`.
Bounds WorldAabb(const Bounds& local, const Matrix4x4& m);
}  // namespace detail
