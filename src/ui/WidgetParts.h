#pragma once
// Walks the objects of a widget for the conditional-visibility components, which switch
// the colliders and renderers of a widget off and on again but leave nested widgets that
// answer to another condition alone. Free functions over the scene graph; no state.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace WidgetParts {

// Visits `root` and every object below it, inactive ones included, depth first. An object
// below the root for which `nested` is true is not visited; with `wholeSubtree` nothing
// below it is visited either, otherwise its children still are.
void Visit(GameObject& root, bool wholeSubtree, const std::function<bool(const GameObject&)>& nested,
           const std::function<void(GameObject&)>& visit);

// Switches off every collider of kind C and every renderer that Visit reaches, and
// remembers each of them (also one that was off already) in the emptied lists.
template <class C>
void SwitchOff(GameObject& root, bool wholeSubtree, const std::function<bool(const GameObject&)>& nested,
               std::vector<Ref<C>>& colliders, std::vector<Ref<Renderer>>& renderers) {
    colliders.clear();
    renderers.clear();
    Visit(root, wholeSubtree, nested, [&](GameObject& go) {
        for (C* c : go.GetComponents<C>()) {
            c->SetEnabled(false);
            colliders.emplace_back(c);
        }
        for (Renderer* r : go.GetComponents<Renderer>()) {
            r->SetEnabled(false);
            renderers.emplace_back(r);
        }
    });
}

// Switches every remembered part that still exists back on, except the renderers for
// which `keepOff` is true, and forgets them.
template <class C>
void SwitchBackOn(std::vector<Ref<C>>& colliders, std::vector<Ref<Renderer>>& renderers,
                  const std::function<bool(const Renderer&)>& keepOff = nullptr) {
    for (const Ref<C>& c : colliders)
        if (c) c->SetEnabled(true);
    for (const Ref<Renderer>& r : renderers)
        if (r && !(keepOff && keepOff(*r))) r->SetEnabled(true);
    colliders.clear();
    renderers.clear();
}

}  // namespace WidgetParts
