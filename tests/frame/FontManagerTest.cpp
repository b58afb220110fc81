// Fonts per language: the manager's choice on each language load, FontChanger applying it
// when a text is enabled, and the game's own table: every listed language has a font
// that draws every character of its translation text.
#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "frame/FontChanger.h"
#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"

namespace {

// Sets up a manager whose two rows and defaults all differ in font, size and spacing, so that a
// check can tell which of them was applied.
class FontManagerTest : public BootTest {
protected:
    FontManager* Manager() {
        auto* m = GameObject::Create("FontManager")->AddComponent<FontManager>();
        m->defaultFont = Font::Load("DejaVuSans");
        m->defaultFontSize = 13;
        m->defaultLineSpacing = 1;
        m->fonts = {NewFont{"CH", Font::Load("NotoSansCJKsc-Regular"), 30, 1.2f},
                    NewFont{"GR", Font::Load("DejaVuSerif"), 20, 0.9f}};
        // The object is active, so the component woke inside AddComponent(), before its defaults
        // and rows were filled in. Reset() therefore comes after them.
        FontManager::Reset();
        return m;
    }
    // With active false, the FontChanger is first enabled when the test activates the object,
    // after the language was chosen. The mesh and its renderer are added before it, so both exist
    // by then.
    static TextMesh* Label(const char* name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        auto* mesh = go->AddComponent<TextMesh>();
        go->AddComponent<MeshRenderer>();
        go->AddComponent<FontChanger>();
        return mesh;
    }
};

TEST_F(FontManagerTest, ALanguageRowReachesTextsEnabledAfterwards) {
    FontManager* manager = Manager();
    ASSERT_NE(manager->fonts[0].font, nullptr) << "Noto Sans CJK SC is installed";
    // Choosing a language just fills the static newFont, newFontSize and newLineSpacing; a text
    // picks them up when its FontChanger is enabled.
    FontManager::SetLanguage("CH");
    EXPECT_EQ(FontManager::newFont, manager->fonts[0].font);
    EXPECT_EQ(FontManager::newFontSize, 30);
    EXPECT_FLOAT_EQ(FontManager::newLineSpacing, 1.2f);

    TextMesh* later = Label("Later", false);
    later->gameObject()->SetActive(true);
    EXPECT_EQ(later->font(), manager->fonts[0].font);
    EXPECT_EQ(later->fontSize(), 30);
    EXPECT_FLOAT_EQ(later->lineSpacing(), 1.2f);
    // The renderer has to take the font's own material too, since glyphs drawn with the texture of
    // another font would come out wrong.
    EXPECT_EQ(later->GetComponent<MeshRenderer>()->sharedMaterial(), manager->fonts[0].font->material());

    // A mesh that already has the font is left alone, size and spacing included.
    TextMesh* same = Label("Same", false);
    same->SetFont(manager->fonts[0].font);
    // The row for CH has size 30, so a size still at 11 after enabling proves that the mesh was
    // skipped.
    same->SetFontSize(11);
    same->gameObject()->SetActive(true);
    EXPECT_EQ(same->fontSize(), 11);

    // Visible meshes keep their font until they are enabled again.
    FontManager::SetLanguage("GR");
    EXPECT_EQ(later->font(), manager->fonts[0].font);
    later->gameObject()->SetActive(false);
    later->gameObject()->SetActive(true);
    EXPECT_EQ(later->font(), manager->fonts[1].font);
    EXPECT_EQ(later->fontSize(), 20);
}

TEST_F(FontManagerTest, UnknownLanguageLogsAndFallsBackToTheDefaults) {
    Manager();
    FontManager::SetLanguage("CH");
    errors.clear();
    // There is no row for EN, so the defaults apply and the language ID becomes empty instead of
    // staying "CH".
    FontManager::SetLanguage("EN");
    ASSERT_EQ(errors.size(), 1u);
    // The message is compared character by character, spelling and double blank included, so it
    // has to change together with the one in FontManager.
    EXPECT_EQ(errors[0], "FontManager.SetLangiage unknown  languageID: EN");
    EXPECT_EQ(FontManager::newFont->name(), "DejaVuSans");
    EXPECT_EQ(FontManager::newFontSize, 13);
    EXPECT_EQ(FontManager::languageID, "");

    // A second manager destroys its own object; without any, nothing happens.
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<FontManager>();
    Frames(1);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    // Destroyed at once rather than at the end of the frame, so the next call already runs without
    // a manager.
    Object::DestroyImmediate(FontManager::instance->gameObject());
    FontManager::SetLanguage("CH");
    EXPECT_EQ(FontManager::languageID, "");
}

TEST_F(FontManagerTest, NotoCjkFacesAreFoundByTheirPostScriptNames) {
    struct Case {
        const char* name;
        bool found;
    } cases[] = {
        {"NotoSansCJKsc-Regular", true}, {"NotoSansCJKjp-Bold", true},
        {"NotoSansMonoCJKkr-Regular", true}, {"NotoSansCJKxx-Regular", false},
        {"NotoSansCJK../../x-Regular", false},
    };
    // A name must fit a real face: an unknown region such as "xx" or a name with path parts gives
    // null instead of some other font.
    for (const Case& c : cases) {
        std::shared_ptr<Font> font = Font::Load(c.name);
        EXPECT_EQ(font != nullptr, c.found) << c.name;
        if (font) {
            // U+6D77 is a Han character that the Chinese, Japanese and Korean faces all have to
            // draw.
            EXPECT_TRUE(font->HasCharacter(U'\u6D77')) << c.name;
        }
    }
    // Faces of one collection are different fonts.
    EXPECT_NE(Font::Load("NotoSansCJKsc-Regular"), Font::Load("NotoSansCJKjp-Regular"));
    // Loading the same name twice gives the same object, which lets FontChanger's test for an
    // already applied font work by comparing pointers.
    EXPECT_EQ(Font::Load("NotoSansCJKsc-Regular"), Font::Load("NotoSansCJKsc-Regular"));
}

TEST_F(FontManagerTest, EveryListedLanguageHasAFontThatDrawsItsText) {
    // This reads the start scene of the game itself and not the temporary assets, so a change to
    // the shipped scene or translations can make the test fail.
    std::ifstream in(fs::path(GALEBORN_ASSETS_DIR) / "Scenes" / "start.scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json manager;
    for (auto& object : scene["objects"])
        for (auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "FontManager") manager = component;
    ASSERT_TRUE(manager.is_object()) << "the start scene sets up the font manager";
    ASSERT_EQ(scene["objects"][0]["name"], "FontManager")
        << "first, so it exists before the first translation is loaded";

    Frames(1);  // the configuration is read
    auto languages = GameConfig::GetLocalizationsInfo();
    ASSERT_GE(languages.size(), 3u);
    for (const LocalizationInfo& info : languages) {
        std::string fontName;
        for (auto& row : manager["fonts"])
            if (row["languageID"] == info.languageCode) fontName = row["font"];
        ASSERT_FALSE(fontName.empty()) << info.languageCode << " has a font row";
        std::shared_ptr<Font> font = Font::Load(fontName);
        ASSERT_NE(font, nullptr) << fontName;
        // The name of the language is added because it has to be drawable as well as the
        // translated texts.
        std::string text = GameConfig::GetLanguageData(info.languageCode) + info.name;
        for (char16_t c : Utf16::ToUtf16(text)) {
            // Control characters such as line feed and tab have no glyph to look for.
            if (c < 0x20) continue;
            EXPECT_TRUE(font->HasCharacter(c))
                << info.languageCode << ": " << fontName << " lacks U+" << std::hex << int(c);
        }
    }
}

TEST_F(FontManagerTest, TheGameStartsWithTheFontOfItsLanguage) {
    // The preference has to be stored before the start scene loads, because the language is chosen
    // while that scene starts.
    Prefs::SetString("Language", "CH");
    Engine::Get().LoadSceneNow("start");
    Frames(1);
    EXPECT_EQ(Trl::Get("tKeyboardTitle"), "键盘快捷键");
    ASSERT_NE(FontManager::newFont, nullptr);
    EXPECT_EQ(FontManager::newFont->name(), "NotoSansCJKsc-Regular");
    EXPECT_TRUE(MUI_setup_LineBreak::dontRemoveLineBreaks);
    // Switching while the game runs must carry over to the font and the line-break flag without a
    // restart; the flag set for Chinese has to be cleared again for French.
    Trl::SetLanguage("FR");
    EXPECT_EQ(FontManager::newFont->name(), "DejaVuSans");
    EXPECT_FALSE(MUI_setup_LineBreak::dontRemoveLineBreaks);
    EXPECT_EQ(Trl::Get("tKbdShortcut_Fire"), "Feu");
}

}  // namespace
