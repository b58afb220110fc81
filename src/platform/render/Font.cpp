#include "platform/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace {

constexpr const char* dejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* notoCjkFolder = "/usr/share/fonts/opentype/noto/";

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

// One face of a font file: collections (.ttc) hold several.
struct FaceFile {
    std::filesystem::path file;
    long index = 0;
};

// A system font name is only letters, digits and '-', so it can only name a file of the
// folders below.
bool IsPlainName(std::string_view name) {
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return false;
    return !name.empty();
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

std::optional<FaceFile> DejaVuFile(std::string_view name) {
    if (!name.starts_with("DejaVu") || !IsPlainName(name)) return std::nullopt;
    std::filesystem::path file = std::string(dejaVuFolder) + std::string(name) + ".ttf";
    if (!IsFile(file)) return std::nullopt;
    return FaceFile{file, 0};
}

std::uint32_t BigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// Reads `count` bytes at `offset` of the file; false past its end.
bool ReadAt(std::ifstream& in, std::uint64_t offset, unsigned char* out, std::size_t count) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.good() && static_cast<std::size_t>(in.gcount()) == count;
}

// The PostScript name (name id 6) of the face whose table directory starts at `offset`:
// the Windows (Unicode) record's, else the Macintosh (Roman) record's; nullopt when the
// directory or its name table cannot be read.
std::optional<std::string> PostScriptNameAt(std::ifstream& in, std::uint64_t offset) {
    constexpr std::uint32_t maxTables = 1024;
    constexpr std::uint32_t maxRecords = 8192;
    unsigned char head[12];
    if (!ReadAt(in, offset, head, sizeof head)) return std::nullopt;
    const std::uint32_t tables = BigEndian(head + 4, 2);
    if (tables > maxTables) return std::nullopt;
    std::uint64_t nameTable = 0;
    for (std::uint32_t t = 0; t < tables && !nameTable; ++t) {
        unsigned char record[16];
        if (!ReadAt(in, offset + 12 + 16 * std::uint64_t{t}, record, sizeof record)) return std::nullopt;
        if (std::string_view(reinterpret_cast<const char*>(record), 4) == "name") nameTable = BigEndian(record + 8, 4);
    }
    if (!nameTable) return std::nullopt;
    unsigned char nameHead[6];
    if (!ReadAt(in, nameTable, nameHead, sizeof nameHead)) return std::nullopt;
    const std::uint32_t records = BigEndian(nameHead + 2, 2);
    const std::uint64_t strings = nameTable + BigEndian(nameHead + 4, 2);
    if (records > maxRecords) return std::nullopt;
    std::optional<std::string> windows, mac;
    for (std::uint32_t r = 0; r < records; ++r) {
        unsigned char record[12];
        if (!ReadAt(in, nameTable + 6 + 12 * std::uint64_t{r}, record, sizeof record)) return std::nullopt;
        const std::uint32_t platform = BigEndian(record, 2), encoding = BigEndian(record + 2, 2);
        if (BigEndian(record + 6, 2) != 6) continue;
        const bool isWindows = platform == 3 && (encoding == 0 || encoding == 1);
        const bool isMac = platform == 1 && encoding == 0;
        if ((!isWindows || windows) && (!isMac || mac)) continue;
        std::string bytes(BigEndian(record + 8, 2), '\0');
        if (!ReadAt(in, strings + BigEndian(record + 10, 2), reinterpret_cast<unsigned char*>(bytes.data()),
                    bytes.size()))
            return std::nullopt;
        if (isMac) {
            mac = bytes;
            continue;
        }
        std::string text;  // UTF-16BE; a PostScript name is printable ASCII
        bool ascii = true;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            ascii = ascii && bytes[i] == '\0';
            text += bytes[i + 1];
        }
        if (ascii) windows = text;
    }
    return windows ? windows : mac;
}

// The index of the face of the collection `file` whose PostScript name is `name`, read
// from the collection's own tables (cheap, where opening each face with FreeType reads
// much of it): -1 when no face has it, nullopt when the file is no collection this can read.
std::optional<long> CollectionFaceIndex(const std::filesystem::path& file, std::string_view name) {
    constexpr std::uint32_t maxFaces = 256;
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in || !ReadAt(in, 0, head, sizeof head) || std::string_view(reinterpret_cast<const char*>(head), 4) != "ttcf")
        return std::nullopt;
    const std::uint32_t faces = BigEndian(head + 8, 4);
    if (faces > maxFaces) return std::nullopt;
    for (std::uint32_t i = 0; i < faces; ++i) {
        unsigned char offset[4];
        if (!ReadAt(in, 12 + 4 * std::uint64_t{i}, offset, sizeof offset)) return std::nullopt;
        const std::optional<std::string> found = PostScriptNameAt(in, BigEndian(offset, 4));
        if (!found) return std::nullopt;
        if (*found == name) return static_cast<long>(i);
    }
    return -1;
}

// Debian's Noto CJK collections hold one face per region; a face is named by its
// PostScript name, such as "NotoSansCJKsc-Regular" (simplified Chinese) or
// "NotoSansMonoCJKkr-Bold" (Korean, monospaced), and lives in the collection of its
// family and weight ("NotoSansCJK-Regular.ttc", the monospaced faces included).
std::optional<FaceFile> NotoCjkFile(FT_Library library, std::string_view name) {
    if (!IsPlainName(name)) return std::nullopt;
    std::string family;
    if (name.starts_with("NotoSansMonoCJK") || name.starts_with("NotoSansCJK")) family = "NotoSansCJK";
    else if (name.starts_with("NotoSerifCJK")) family = "NotoSerifCJK";
    else return std::nullopt;
    size_t dash = name.rfind('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::filesystem::path file =
        std::string(notoCjkFolder) + family + std::string(name.substr(dash)) + ".ttc";
    if (!IsFile(file)) return std::nullopt;
    if (const std::optional<long> index = CollectionFaceIndex(file, name)) {
        if (*index < 0) return std::nullopt;
        return FaceFile{file, *index};
    }
    // A collection of another form: FreeType opens each face and names it.
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), -1, &face) != 0 || !face) return std::nullopt;
    long faces = face->num_faces;
    FT_Done_Face(face);
    for (long i = 0; i < faces; ++i) {
        if (FT_New_Face(library, file.c_str(), i, &face) != 0 || !face) continue;
        const char* ps = FT_Get_Postscript_Name(face);
        bool match = ps && name == ps;
        FT_Done_Face(face);
        if (match) return FaceFile{file, i};
    }
    return std::nullopt;
}

// Whether the file starts as a font FreeType reads as scalable outlines: TrueType or
// OpenType, or a collection of them. Cheap; the face itself is read at first use.
bool HasFontSignature(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char tag[4];
    if (!in || !ReadAt(in, 0, tag, sizeof tag)) return false;
    const std::string_view text(reinterpret_cast<const char*>(tag), sizeof tag);
    return BigEndian(tag, 4) == 0x00010000u || text == "OTTO" || text == "true" || text == "ttcf";
}

}  // namespace

Font::Font(std::string name, std::filesystem::path file, long faceIndex, std::shared_ptr<void> library)
    : name_(std::move(name)),
      file_(std::move(file)),
      faceIndex_(faceIndex),
      library_(std::move(library)),
      material_(std::make_shared<Material>("GUI/Text Shader")) {
    material_->SetName("Font Material");
}

Font::~Font() {
    if (face_) FT_Done_Face(face_);
}

FT_FaceRec_* Font::face() const {
    if (faceRead_) return face_;
    faceRead_ = true;
    FT_Face face = nullptr;
    FT_Library library = static_cast<Library*>(library_.get())->handle;
    if (FT_New_Face(library, file_.c_str(), faceIndex_, &face) != 0 || !face || !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        Log::Error("Font::Load: " + file_.string() + " is not a scalable font");
        return nullptr;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        Log::Warning("Font::Load: " + file_.string() + " has no Unicode character map");
    face_ = face;
    return face_;
}

std::shared_ptr<Font> Font::Load(std::string_view name) {
    FontSystem& system = System();
    if (!system.library->handle) return nullptr;

    std::optional<FaceFile> file;
    if (!name.empty())
        if (auto asset = Resources::Resolve("Fonts/" + std::string(name), {".ttf", ".otf"}))
            file = FaceFile{*asset, 0};
    if (!file) file = DejaVuFile(name);
    if (!file) file = NotoCjkFile(system.library->handle, name);
    if (!file) {
        Log::Error("Font::Load: no font \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Cached by the face found, so a change of the assets folder is never served from
    // the old one.
    const std::string key = file->file.string() + "#" + std::to_string(file->index);
    if (auto it = system.fonts.find(key); it != system.fonts.end()) return it->second;
    // Opening a face reads much of its file (several milliseconds for a CJK collection), and
    // most fonts of the language table are never drawn or measured in a run: the face is
    // opened at its first use, and only the file's signature is checked here.
    if (!HasFontSignature(file->file)) {
        Log::Error("Font::Load: " + file->file.string() + " is not a scalable font");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::string(name), file->file, file->index, system.library));
    system.fonts.emplace(key, font);
    return font;
}

int Font::unitsPerEm() const { return face() ? face_->units_per_EM : 0; }
int Font::ascent() const { return face() ? face_->ascender : 0; }
int Font::descent() const { return face() ? -face_->descender : 0; }
int Font::lineHeight() const { return face() ? face_->height : 0; }

const Font::Glyph& Font::GlyphOf(char32_t c) const {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (!face()) return glyphs_.emplace(c, g).first->second;
    g.index = FT_Get_Char_Index(face_, c);
    // Unscaled and unhinted: advances in font units, exact at every size.
    if (FT_Load_Glyph(face_, g.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        g.advance = static_cast<int>(face_->glyph->advance.x);
    return glyphs_.emplace(c, g).first->second;
}

bool Font::HasCharacter(char32_t c) const { return GlyphOf(c).index != 0; }
int Font::Advance(char32_t c) const { return GlyphOf(c).advance; }

int Font::Kerning(char32_t left, char32_t right) const {
    if (!face() || !FT_HAS_KERNING(face_)) return 0;
    unsigned a = GlyphOf(left).index, b = GlyphOf(right).index;
    if (a == 0 || b == 0) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, a, b, FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<int>(delta.x);
}
