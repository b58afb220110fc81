#pragma once
// The info line of a cloud screen: a text shown in the info or the warning colour, with
// a warning icon shown beside a warning; an empty text hides the line.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class CloudSave_InfoMessage : public Component {
public:
    void ShowText(const std::string& message, bool warning);
    std::string GetText() const;
    bool IsWarning() const { return isWarning; }

    static void Describe(TypeBuilder<CloudSave_InfoMessage>& type);

    Ref<TextMesh> text;
    Color textColorInfo{1.0f, 1.0f, 1.0f, 1.0f};
    Color textColorWarning{0.8f, 0.0f, 0.0f, 1.0f};
    Ref<GameObject> warningIcon;
    bool isWarning = false;
};
