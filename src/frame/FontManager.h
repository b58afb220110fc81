#pragma once
// Picks, for the language the translation table loads, the font, size and line spacing
// that text meshes take (FontChanger applies them when a mesh is enabled). The first
// instance survives scene loads; later ones destroy their own object. Game thread only.
#include <memory>
#include <string>
#include <vector>

#include "frame/NewFont.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Font;
template <class T> class TypeBuilder;

class FontManager : public Component {
public:
    // Called by every language load before anything else: the row of the language, else
    // (logged) the defaults. Nothing without a manager.
    static void SetLanguage(const std::string& languageID);
    // The instance's defaults; no language.
    static void Reset();
    // The font of a language's row, whatever language is loaded (the language list draws
    // each language's name in its own script); none without a manager or a row.
    static std::shared_ptr<Font> FontOf(const std::string& languageID);

    void Awake() override;
    void OnDestroy() override;

    // Set up with the scene.
    std::shared_ptr<Font> defaultFont;
    int defaultFontSize = 0;
    float defaultLineSpacing = 1;
    std::vector<NewFont> fonts;

    static inline Ref<FontManager> instance;
    static inline std::shared_ptr<Font> newFont;
    static inline int newFontSize = 33;
    static inline float newLineSpacing = 1;
    static inline std::string languageID;

    static void ResetForTests();
    // Content fields: "defaultFont" (a font name), "defaultFontSize", "defaultLineSpacing",
    // "fonts" (rows, see NewFont).
    static void Describe(TypeBuilder<FontManager>& type);
};
