#pragma once
// Shows a translated message box with an OK button shortly after its scene starts, for
// players of a low level only (a first hint of a screen). A component placed in scenes.
#include <string>

#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class ShowMessaageBox : public Component {
public:
    void Start() override;

    std::string text = "text";  // translation key
    int maxLevel = 3;
    float delay = 1;  // seconds of game time

    static void Describe(TypeBuilder<ShowMessaageBox>& type);

private:
    Routine StartYielded();
};
