/*
 * Walks an object tree, parents before children, passing over the children that nested picks out.
 */
#include "ui/WidgetParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace WidgetParts {

namespace {
void VisitBelow(GameObject& go, bool wholeSubtree, const std::function<bool(const GameObject&)>& nested,
                const std::function<void(GameObject&)>& visit) {
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject& child = *t->GetChild(i)->gameObject();
        const bool skip = nested(child);
        if (!skip) visit(child);
        // A nested child is not visited itself; wholeSubtree also leaves out everything below it,
        // while without it the walk goes on underneath.
        if (!skip || !wholeSubtree) VisitBelow(child, wholeSubtree, nested, visit);
    }
}
}  // namespace

void Visit(GameObject& root, bool wholeSubtree, const std::function<bool(const GameObject&)>& nested,
           const std::function<void(GameObject&)>& visit) {
    // The root is visited without asking nested.
    visit(root);
    VisitBelow(root, wholeSubtree, nested, visit);
}

}  // namespace WidgetParts
