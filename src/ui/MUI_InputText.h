#pragma once
// The widget toolkit's single-line text field. So far it keeps its text for the code
// that fills, reads and clears it; typing into it and drawing it are not built yet.
#include <string>

#include "platform/core/Component.h"

class MUI_InputText : public Component {
public:
    // Stores the text; the cursor position matters once the field draws itself.
    void SetText(const std::string& text, int cursorPos);
    const std::string& GetText() const { return textVal; }

    std::string textVal;
};
