#pragma once
// Hides its object for good once the preferences store holds a key (an offer taken, a
// hint seen). A component of the object to hide.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_HideWhenKeyPresent : public Component {
public:
    void Start() override;

    std::string keyID = "Offer3";

    static void Describe(TypeBuilder<MUI_HideWhenKeyPresent>& type);
};
