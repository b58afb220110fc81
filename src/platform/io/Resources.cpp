#include "platform/io/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"

namespace {
// Both set by the build (src/platform/CMakeLists.txt).
constexpr const char* sourceAssetsDir = GALEBORN_SOURCE_ASSETS_DIR;
constexpr const char* installedAssetsDir = GALEBORN_INSTALLED_ASSETS_DIR;

const std::vector<std::string_view> textExtensions = {".txt", ".xml", ".json", ".csv",
                                                       ".bytes", ""};
const std::vector<std::string_view> bytesExtensions = {".bytes", ".txt", ".xml", ".json",
                                                        ".csv", ""};

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

// The path as it can go into the log: escaped (a refused path must not forge log lines),
// long paths cut.
std::string Printable(std::string_view text) {
    constexpr std::size_t maxShown = 200;
    return StringUtil::Escaped(text.substr(0, maxShown)) + (text.size() > maxShown ? "..." : "");
}

// Why a resource path is refused before the file system is asked, or nullptr when its
// form is acceptable: relative, '/'-separated names, none of them empty, "." or "..".
const char* FormProblem(std::string_view path) {
    if (path.empty()) return "empty";
    if (path.front() == '/') return "absolute";
    for (unsigned char c : path) {
        if (c < 0x20 || c == 0x7f) return "control character";
        if (c == '\\') return "backslash";
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "empty segment";
        if (segment == "." || segment == "..") return "'.' or '..' segment";
        start = end + 1;
    }
    return nullptr;
}

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() && pathAt != path.end();
}

// The canonical form of the assets folder, kept for the folder last asked for: every
// lookup starts from it, and working it out again asks the file system for each folder
// on the way.
std::filesystem::path CanonicalRoot(const std::filesystem::path& root, std::error_code& ec) {
    static std::filesystem::path lastRoot;
    static std::filesystem::path lastCanonical;
    ec.clear();
    if (root == lastRoot && !lastCanonical.empty()) return lastCanonical;
    std::filesystem::path canonical = std::filesystem::canonical(root, ec);
    if (ec) return {};
    lastRoot = root;
    lastCanonical = canonical;
    return canonical;
}

struct Found {
    std::filesystem::path path;  // canonical
    bool regularFile = false;
};

// Where `name` (a checked resource path: no empty, "." or ".." segment) leads under the
// canonical root: the joined path itself when none of its components is a link, else its
// canonical form; nothing when it does not resolve.
std::optional<Found> RealPath(const std::filesystem::path& canonicalRoot, std::string_view name) {
    std::filesystem::path path = canonicalRoot;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        path /= name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
        if (S_ISLNK(status.st_mode)) break;
        if (end == std::string_view::npos) return Found{std::move(path), S_ISREG(status.st_mode)};
        start = end + 1;
    }
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(canonicalRoot / name, ec);
    if (ec) return std::nullopt;
    const bool regular = std::filesystem::is_regular_file(real, ec);
    return Found{std::move(real), regular};
}

template <typename Container>
std::optional<Container> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Container data;
    if (in) {
        char buffer[65536];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            data.insert(data.end(), buffer, buffer + in.gcount());
        }
    }
    if (!in.eof() || in.bad()) {
        Log::Error("Resources: cannot read " + path.string());
        return std::nullopt;
    }
    return data;
}
}  // namespace

const char* Resources::PathFormProblem(std::string_view resourcePath) { return FormProblem(resourcePath); }

namespace {
// Where the content is when neither SetRoot nor $GALEBORN_ASSETS_DIR says: beside the
// executable (or installed, or in the source tree). Empty when there is none.
std::filesystem::path SearchRoot() {
    std::error_code ec;
    const std::filesystem::path exeDir = Paths::ExecutableDir();
    if (!exeDir.empty()) {
        // Beside the executable, or in a folder above it (the executable of a build tree
        // inside the source tree sits a few levels below the source tree's assets).
        std::filesystem::path dir = exeDir;
        for (int level = 0; level < 5 && !dir.empty(); ++level) {
            std::filesystem::path candidate = (dir / "assets").lexically_normal();
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
            if (dir == dir.parent_path()) break;
            dir = dir.parent_path();
        }
        // An installed copy: <prefix>/bin/galeborn reads <prefix>/share/galeborn.
        std::filesystem::path installed = (exeDir / installedAssetsDir).lexically_normal();
        if (std::filesystem::is_directory(installed, ec)) return installed;
    }
    // A build tree anywhere else reads the content of the source tree it was built from.
    if (std::filesystem::is_directory(sourceAssetsDir, ec)) return sourceAssetsDir;
    return {};
}

// SearchRoot, looked for once: the folders do not move while the game runs. A search that
// found nothing is made again at the next call.
std::filesystem::path FoundRoot() {
    static std::filesystem::path found;
    if (found.empty()) found = SearchRoot();
    return found;
}
}  // namespace

std::filesystem::path Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    if (const char* env = std::getenv("GALEBORN_ASSETS_DIR"); env && *env) return env;
    return FoundRoot();
}

void Resources::SetRoot(const std::filesystem::path& root) {
    if (root.empty()) {
        RootOverride().clear();
        return;
    }
    // Made absolute now, so that a later change of the working directory does not move it.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(root, ec);
    RootOverride() = ec ? root : absolute;
}

std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view resourcePath, const std::vector<std::string_view>& extensions) {
    if (const char* problem = FormProblem(resourcePath)) {
        Log::Error("Resources: refused the resource path \"" + Printable(resourcePath) +
                   "\" (" + problem + ")");
        return std::nullopt;
    }
    const std::filesystem::path root = Root();
    if (root.empty()) {
        Log::Error("Resources: no assets folder (set one with GALEBORN_ASSETS_DIR)");
        return std::nullopt;
    }
    std::error_code ec;
    const std::filesystem::path canonicalRoot = CanonicalRoot(root, ec);
    if (ec) {
        Log::Error("Resources: the assets folder " + root.string() + " cannot be used: " +
                   ec.message());
        return std::nullopt;
    }
    for (std::string_view extension : extensions) {
        std::string name(resourcePath);
        name += extension;
        // A name that does not resolve (missing, a dangling or looping link) is not there.
        const std::optional<Found> found = RealPath(canonicalRoot, name);
        if (!found) continue;
        if (!IsUnder(found->path, canonicalRoot)) {
            // An escape refuses the whole lookup rather than falling through to the next
            // extension: the resource path is not to be trusted.
            Log::Error("Resources: refused the resource path \"" + Printable(resourcePath) +
                       "\" (leads outside the assets folder)");
            return std::nullopt;
        }
        if (found->regularFile) return found->path;
    }
    return std::nullopt;
}

std::string Resources::CacheKey(std::string_view resourcePath) {
    std::string key = Root().string();
    key += '\0';
    key += resourcePath;
    return key;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    auto path = Resolve(resourcePath, textExtensions);
    if (!path) return std::nullopt;
    auto text = ReadFile<std::string>(*path);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view resourcePath) {
    auto path = Resolve(resourcePath, bytesExtensions);
    if (!path) return std::nullopt;
    return ReadFile<std::vector<std::uint8_t>>(*path);
}

bool Resources::Exists(std::string_view resourcePath) {
    return Resolve(resourcePath, textExtensions).has_value();
}
