#pragma once
// A small engine utility for content and tools: loads the scene `sceneName` after
// `frames` frames. Scenes use it where nothing else moves them on.
#include <string>

#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class LoadSceneAfter : public Component {
public:
    std::string sceneName;
    int frames = 1;

    void Start() override;
    static void Describe(TypeBuilder<LoadSceneAfter>& type);

private:
    Routine Run();
};
