#pragma once
// Translates the text mesh of its object: the mesh's first text is the key, remembered so
// that a language switch can translate the mesh again. A component placed in screens.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class Translate : public Component {
public:
    // Shows the translation of the remembered key (the mesh's text the first time) and
    // tells the mesh's object "TextChanged"; nothing without a text mesh.
    void TranslateText();
    // Takes the mesh's current text as the new key, then translates it.
    void TranslateFromStart();

    void Start() override;
    static void Describe(TypeBuilder<Translate>& type);

    // The key the mesh showed before it was first translated.
    std::string oryginalText;
};
