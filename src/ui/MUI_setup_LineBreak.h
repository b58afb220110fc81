#pragma once
// Word-wraps the text mesh of its object to a width given in its parent's space, with
// optional justification; Chinese and Korean break between any two wide characters. It
// wraps in the first frame and on "TextChanged" or "BreakNow". A component on text
// objects; the cloud screens' line breaker derives from it.
#include <memory>

#include "platform/core/Component.h"

class TextSize;
template <class T> class TypeBuilder;

class MUI_setup_LineBreak : public Component {
public:
    MUI_setup_LineBreak();
    MUI_setup_LineBreak(const MUI_setup_LineBreak& other);
    ~MUI_setup_LineBreak() override;

    void Awake() override;
    void Update() override;
    // Wraps the text now (messages "BreakNow" and "TextChanged").
    void BreakNow();

    float wantedWidth = 5;
    bool removeLineBreaks = false;
    bool removeSingleLineBreaks = false;
    int leaveFirstNbreaks = 0;
    bool justifyLines = false;
    // Set while Chinese or Korean is loaded: the line feeds of a text are always kept.
    static inline bool dontRemoveLineBreaks = false;
    // The ancestors' x scale at the last wrap; the width cache holds world widths, so it
    // is rebuilt when this changes.
    float lastScale = 1;
    std::unique_ptr<TextSize> ts;
    bool breakLine = true;

    static void Describe(TypeBuilder<MUI_setup_LineBreak>& type);
};
