/*
 * Fills a local row from a JSON object and moves it out only when every member present could be
 * read, so a failed read leaves the caller's row unchanged.
 */
#include "frame/NewFont.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Font.h"

bool NewFont::FromContent(const JsonValue& j, NewFont& out, ObjectResolver& resolver) {
    if (!j.is_object()) return false;
    NewFont row;
    auto read = [&](const char* name, auto& field) {
        const JsonValue* it = j.find(name);
        // An absent member counts as read and keeps its default, such as line spacing 1.
        return !it || detail::ReadField(*it, field, resolver);
    };
    if (!read("languageID", row.languageID) || !read("font", row.font) ||
        !read("size", row.size) || !read("lineSpacing", row.lineSpacing))
        return false;
    out = std::move(row);
    return true;
}
