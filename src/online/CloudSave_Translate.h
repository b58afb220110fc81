#pragma once
// A text mesh that translates itself through the game adapter: its key is `oryginalText`,
// or the mesh's own text when that is empty.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class CloudSave_Translate : public Component {
public:
    void Start() override { TranslateText(); }
    void TranslateText();
    // Takes the mesh's current text as the new key and translates again.
    void TranslateFromStart();
    bool IsTranslated() const { return translated; }

    static void Describe(TypeBuilder<CloudSave_Translate>& type);

    std::string oryginalText;
    bool translated = false;
};
