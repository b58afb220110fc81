#include "platform/core/Scene.h"

#include <algorithm>

void Scene::RemoveRoot(GameObject* go) {
    // From the back: the roots made last are the ones most often removed, and clearing a
    // scene removes them last to first, so each removal finds its object at once.
    auto it = std::find(roots_.rbegin(), roots_.rend(), go);
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}
