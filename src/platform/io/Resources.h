#pragma once
// Text and data resources by path under the assets folder, as the game names them:
// "Localization/GameConfig" is the file Localization/GameConfig.txt. A small class of
// statics used on the game thread by the game and by the other areas of the engine.
//
// A resource path may come from stored or downloaded text, so it never leaves the assets
// folder: paths that are empty, absolute, hold a backslash, a control character (NUL
// included) or an empty, "." or ".." segment, and paths whose file (symlinks resolved) lies
// outside the folder, are refused with an error in the log. A resource that is simply
// missing gives none without a log line (callers probe numbered series).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Resources {
public:
    // The assets folder: the one given to SetRoot, else $GALEBORN_ASSETS_DIR, else the
    // first existing "assets" folder beside the executable or in one of the four folders
    // above it, else the installed content (share/galeborn beside the executable's bin
    // folder), else the assets folder of the source tree the build was made from; empty
    // when there is none.
    static std::filesystem::path Root();
    // An empty path goes back to the default choice.
    static void SetRoot(const std::filesystem::path& root);

    // The file of a resource: the resource path ('/'-separated, without extension) with
    // each extension in turn ("" = the name as given); the first regular file wins. The
    // result is canonical.
    static std::optional<std::filesystem::path> Resolve(
        std::string_view resourcePath, const std::vector<std::string_view>& extensions);
    // A key for a cache of assets loaded by resource path: the same for the same path under
    // the same assets folder, so that a cache can answer a repeated lookup without asking
    // the file system again, and a change of folder is never served from the old one.
    static std::string CacheKey(std::string_view resourcePath);

    // The text of a resource (.txt, .xml, .json, .csv, .bytes, then the name as given),
    // with a UTF-8 byte order mark removed.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The bytes of a resource, unchanged (.bytes, then the text extensions, then the name).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view resourcePath);
    // True when LoadText would find the resource.
    static bool Exists(std::string_view resourcePath);
    // Why a resource path's form is refused ("absolute", "'.' or '..' segment", ...), or
    // nullptr when it is acceptable; for callers that check a path from outside text
    // before they use it.
    static const char* PathFormProblem(std::string_view resourcePath);
};
