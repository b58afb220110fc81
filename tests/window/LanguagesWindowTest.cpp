// The main menu's language list in a 1280x720 window (kept as screenshots/chinese.png):
// each language's button names it in its own script, so the Chinese name is drawn in the
// Chinese font the start scene gives that language, glyphs where a Latin font has boxes.
#include "WindowTestKit.h"
#include "frame/FontManager.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/text/Utf16.h"

namespace {

using namespace windowkit;

TEST_F(WindowTest, TheLanguageListNamesChineseInItsOwnFont) {
    NEED_DISPLAY();
    WindowDriver driver(space.Make("", 1280, 720,
                                   "waitfor Scene loaded: mainmenu 900\nwait 30\nclick Main/Languages\n"
                                   "waitfor Window test: languages seen 100000\nquit\n"));
    GameObject* chinese = nullptr;
    Image img;
    ASSERT_NO_FATAL_FAILURE(Show(driver, [&] {
        chinese = GameObject::Find("Languages/CH");
        return chinese && chinese->activeInHierarchy();
    }, 20, "chinese.png", img));
    ASSERT_NE(Child(chinese, "Label"), nullptr);
    TextMesh* label = Child(chinese, "Label")->GetComponent<TextMesh>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->font(), nullptr);
    EXPECT_EQ(label->font(), FontManager::FontOf("CH"));
    EXPECT_EQ(label->font()->name(), "NotoSansCJKsc-Regular");
    for (char16_t c : Utf16::ToUtf16(label->text())) EXPECT_TRUE(label->font()->HasCharacter(c)) << int(c);
    EXPECT_EQ(label->GetComponent<Renderer>()->sharedMaterial(), label->font()->material()) << "drawn with it";
    // And drawn: light strokes on the button's plate.
    const ScreenBox box = OnScreen(label->bounds());
    const Color plate = img.At(int(box.x0) - 6, int((box.y0 + box.y1) / 2));
    EXPECT_GT(Standing(img, box, plate), 20);
    // The others keep the Latin font of theirs.
    GameObject* english = Child(GameObject::Find("Languages/EN"), "Label");
    ASSERT_NE(english, nullptr);
    EXPECT_NE(english->GetComponent<TextMesh>()->font(), label->font());
    Log::Info("Window test: languages seen");
    ASSERT_FALSE(RunUntil(driver, [] { return false; }, 120)) << "the script quits";
    EXPECT_EQ(driver.Finish(), 0);
}

}  // namespace
