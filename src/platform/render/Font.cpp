#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <map>
#include <optional>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

// The FreeType library. Every font keeps a share of it, so a font that outlives the
// cache (held by some other static at exit) still closes its face before the library.
struct Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            Log::Error("Font: FreeType could not be initialised");
            handle = nullptr;
        }
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

struct FontSystem {
    std::shared_ptr<Library> library = std::make_shared<Library>();
    std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
};

FontSystem& System() {
    static FontSystem system;
    return system;
}

// A DejaVu name is only letters, digits and '-', so it can only name a file of that folder.
std::optional<std::filesystem::path> DejaVuFile(std::string_view name) {
    if (!name.starts_with("DejaVu")) return std::nullopt;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return std::nullopt;
    std::filesystem::path file = std::string(kDejaVuFolder) + std::string(name) + ".ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace

Font::Font(std::string name, FT_FaceRec_* face, std::shared_ptr<void> library)
    : name_(std::move(name)),
      face_(face),
      library_(std::move(library)),
      material_(std::make_shared<Material>("GUI/Text Shader")) {
    material_->SetName("Font Material");
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

std::shared_ptr<Font> Font::Load(std::string_view name) {
    FontSystem& system = System();
    if (!system.library->handle) return nullptr;

    std::optional<std::filesystem::path> file;
    if (!name.empty()) file = Resources::Resolve("Fonts/" + std::string(name), {".ttf", ".otf"});
    if (!file) file = DejaVuFile(name);
    if (!file) {
        Log::Error("Font::Load: no font \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Cached by the file found, so a change of the assets folder is never served from
    // the old one.
    if (auto it = system.fonts.find(file->string()); it != system.fonts.end())
        return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(system.library->handle, file->c_str(), 0, &face) != 0 || !face ||
        !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        Log::Error("Font::Load: " + file->string() + " is not a scalable font");
        return nullptr;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        Log::Warning("Font::Load: " + file->string() + " has no Unicode character map");
    std::shared_ptr<Font> font(new Font(std::string(name), face, system.library));
    system.fonts.emplace(file->string(), font);
    return font;
}

int Font::unitsPerEm() const { return face_->units_per_EM; }
int Font::ascent() const { return face_->ascender; }
int Font::descent() const { return -face_->descender; }
int Font::lineHeight() const { return face_->height; }

const Font::Glyph& Font::GlyphOf(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    g.index = FT_Get_Char_Index(face_, c);
    // Unscaled and unhinted: advances in font units, exact at every size.
    if (FT_Load_Glyph(face_, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        g.advance = static_cast<int>(face_->glyph->advance.x);
    return glyphs_.emplace(c, g).first->second;
}

bool Font::HasCharacter(char32_t c) const { return GlyphOf(c).index != 0; }
int Font::Advance(char32_t c) const { return GlyphOf(c).advance; }

int Font::Kerning(char32_t left, char32_t right) const {
    if (!FT_HAS_KERNING(face_)) return 0;
    unsigned a = GlyphOf(left).index, b = GlyphOf(right).index;
    if (a == 0 || b == 0) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, a, b, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<int>(delta.x);
}
