/*
 * Holds the current font, size and spacing as static values for text components to read.
 * SetLanguage fills them from the first row with a matching code, and Reset fills them from the
 * defaults. Both take their data from the registered instance.
 */
#include "frame/FontManager.h"

#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"

void FontManager::SetLanguage(const std::string& code) {
    if (!instance) return;
    languageID = code;
    for (const NewFont& row : instance->fonts) {
        if (row.languageID != code) continue;
        newFont = row.font;
        newFontSize = row.size;
        newLineSpacing = row.lineSpacing;
        return;
    }
    // Reset also clears languageID, so an unknown code does not remain as the current language.
    Log::Error("FontManager.SetLangiage unknown  languageID: " + code);
    Reset();
}

// A lookup only: the current language and font stay as they are, and an unknown code gives null.
std::shared_ptr<Font> FontManager::FontOf(const std::string& code) {
    if (!instance) return nullptr;
    for (const NewFont& row : instance->fonts)
        if (row.languageID == code) return row.font;
    return nullptr;
}

void FontManager::Reset() {
    // With no instance the last font values remain; only the language code is cleared.
    if (instance) {
        newFont = instance->defaultFont;
        newFontSize = instance->defaultFontSize;
        newLineSpacing = instance->defaultLineSpacing;
    }
    languageID.clear();
}

void FontManager::Awake() {
    // A later duplicate stops here, otherwise its Awake would put the defaults back over the
    // chosen language.
    if (!KeepFirstInstance(instance, this)) return;
    Reset();
}

void FontManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void FontManager::ResetForTests() {
    instance = nullptr;
    newFont = nullptr;
    newFontSize = 33;
    newLineSpacing = 1;
    languageID.clear();
}

void FontManager::Describe(TypeBuilder<FontManager>& type) {
    type.Field("defaultFont", &FontManager::defaultFont)
        .Field("defaultFontSize", &FontManager::defaultFontSize)
        .Field("defaultLineSpacing", &FontManager::defaultLineSpacing)
        .Field("fonts", &FontManager::fonts);
}

REGISTER_COMPONENT(FontManager, Component)

REGISTER_TEST_RESET(FontManager)
