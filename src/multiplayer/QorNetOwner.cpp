/*
 * Ties the life of the networking facade to a scene object: the hooks set by Install create and
 * remove that object, Update steps the facade, and OnDestroy frees it.
 */
#include "multiplayer/QorNetOwner.h"

#include "net/NetHooks.h"
#include "net/QorNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void QorNetOwner::Describe(TypeBuilder<QorNetOwner>& type) { (void)type; }

REGISTER_COMPONENT(QorNetOwner, Component)

void QorNetOwner::Install() {
    Velmora::NetHooks::createFacadeOwner = [](bool dontDestroyOnLoad) {
        GameObject* object = GameObject::Create("QorNet");
        object->AddComponent<QorNetOwner>();
        if (dontDestroyOnLoad) Object::DontDestroyOnLoad(object);
    };
    Velmora::NetHooks::destroyFacadeOwner = [] {
        // The object goes at the end of the frame; its OnDestroy then frees the facade.
        if (auto* owner = GameObject::FindObjectOfType<QorNetOwner>(true)) Object::Destroy(owner->gameObject());
    };
}

void QorNetOwner::Update() {
    // The pointer is loaded once, so the null test and the call use the same value.
    if (Velmora::QorNet* facade = Velmora::QorNet::instance.load()) facade->Update();
}

void QorNetOwner::OnDestroy() { Velmora::QorNet::DestroyInstance(); }
