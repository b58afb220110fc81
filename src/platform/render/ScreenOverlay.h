#pragma once
// What the game's immediate-mode GUI passes drew over everything else in this frame:
// rectangles filled with a colour and text labels, in screen pixels with the origin at the
// top left, in the order they were drawn. The windowed renderer draws them after every
// camera; each frame starts with none (a draw of a new frame drops the last frame's).
// Game thread only.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/TextMesh.h"

class Font;

class ScreenOverlay {
public:
    struct Fill {
        Rect rect;
        Color color;
    };
    struct Label {
        Rect rect;
        std::string text;
        std::shared_ptr<Font> font;  // none: the default font
        int fontSize = 0;            // pixels; 0: the font's own size
        Color color{1, 1, 1, 1};
        TextAnchor anchor = TextAnchor::UpperLeft;  // where the text sits in its rectangle
    };
    using Item = std::variant<Fill, Label>;

    static void DrawFill(const Rect& rect, const Color& color);
    static void DrawLabel(Label label);
    // What this frame drew, in order; empty when nothing drew in it.
    static const std::vector<Item>& Items();

    static void ResetForTests();

private:
    static void BeginDrawing();
    static inline std::vector<Item> items_;
    static inline int frame_ = -1;  // the frame the items belong to
};
