#pragma once
// One row of the font manager's table: the font, size and line spacing that text meshes
// take while a language is loaded. A plain record set up with the scene, owned by
// FontManager.
#include <memory>
#include <string>

class JsonValue;
class Font;
class ObjectResolver;

struct NewFont {
    std::string languageID;
    std::shared_ptr<Font> font;
    int size = 0;
    float lineSpacing = 1;

    // Content: {"languageID": "CH", "font": "NotoSansCJKsc-Regular", "size": 33,
    // "lineSpacing": 1}; false when a member does not fit (the font named is not found).
    static bool FromContent(const JsonValue& j, NewFont& out, ObjectResolver& resolver);
};
