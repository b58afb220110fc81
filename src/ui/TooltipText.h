#pragma once
// The tooltip of a widget (a translation key) and the keyboard shortcut it names, read by
// the screen's TooltipManager while the pointer rests on the widget's collider.
#include <string>

#include "frame/KbdShortcut.h"
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class TooltipText : public Component {
public:
    std::string text;
    KbdShortcut kbdShortcut = KbdShortcut::None;

    static void Describe(TypeBuilder<TooltipText>& type);
};
