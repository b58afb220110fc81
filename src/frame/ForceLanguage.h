#pragma once
// Stores a fixed language as the player's choice; the translation table takes it at its
// next initialisation. A component placed by builds or scenes that need one language.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class ForceLanguage : public Component {
public:
    // Stores `language` under "Language" and writes the preferences store.
    void Force();

    static void Describe(TypeBuilder<ForceLanguage>& type);

    std::string language = "EN";
};
