/*
 * Walks up an object's parents to multiply their scales or to find a scroll area, and picks the
 * box an object is drawn in. A null argument gets a neutral answer: scale 1, an empty box or no
 * notice.
 */
#include "ui/LayoutMath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_ClippedScroll.h"

namespace LayoutMath {

Vector3 AncestorScale(const Transform* t) {
    Vector3 product{1, 1, 1};
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        Vector3 s = p->localScale();
        // Scales multiply per axis and rotation plays no part: parents of 2 and 0.5 give 1.
        product = Vector3{product.x * s.x, product.y * s.y, product.z * s.z};
    }
    return product;
}

Vector3 TotalScale(const Transform* t) {
    Vector3 a = AncestorScale(t), s = t ? t->localScale() : Vector3{1, 1, 1};
    return Vector3{a.x * s.x, a.y * s.y, a.z * s.z};
}

Bounds DrawnBounds(const GameObject* go) {
    if (!go) return Bounds();
    if (const Renderer* r = go->GetComponent<Renderer>()) return r->bounds();
    if (const TextMesh* m = go->GetComponent<TextMesh>()) return m->bounds();
    return Bounds(go->transform()->position(), Vector3{0, 0, 0});
}

void NotifyClippedScroll(const GameObject* go) {
    if (!go) return;
    if (MUI_ClippedScroll* scroll = go->GetComponentInParent<MUI_ClippedScroll>())
        scroll->ContentsChanged();
}

}  // namespace LayoutMath
