/*
 * Keeps one entry per image address in a static list and fills it from the first source that has
 * the image: a built-in image, a cache file, or a download. GetTexture tries the two local sources
 * at once and leaves an entry with done unset when neither works. StepDownloadingTextures, run by
 * each Update, picks such entries up, starts their requests, decodes the finished replies and
 * writes the bytes to the cache for a later run. The entries are static, so they do not depend on
 * the component; the component supplies the frame updates that move downloads forward.
 */
#include "online/TextureWWWDownloader.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "online/CloudSave_Utils.h"
#include "online/WWWwrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "platform/io/Crypto.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace {

// The most pixels a promotion image may have.
constexpr std::uint64_t maxImagePixels = std::uint64_t{4096} * 4096;

// Both cache files and downloaded bytes come through here, so the pixel limit of 4096 * 4096 =
// 16777216 covers both. A null result means the decoder refused the data, and `problem` is there
// for the caller's log line.
std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, std::string& problem) {
    PngDecoder::Image image;
    if (!PngDecoder::Decode(bytes.data(), bytes.size(), maxImagePixels, image, problem)) return nullptr;
    return std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height),
                                       std::move(image.pixels), false);
}

// A built-in image's name: the address's file name without its extension, only when it is
// a plain name (letters, digits, '_' and '-'), so that it never walks out of the folder.
std::string ResourceName(std::string_view filePath) {
    // Without a slash the whole address is the name. "promo/icon-1.png" gives "icon-1";
    // "promo/a.b.png" loses only its last extension, leaving "a.b", which the loop below refuses
    // for its dot.
    std::string name(filePath.substr(filePath.rfind('/') == std::string_view::npos ? 0 : filePath.rfind('/') + 1));
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    if (name.empty()) return {};
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return {};
    return name;
}

}  // namespace

void TextureWWWDownloader::Describe(TypeBuilder<TextureWWWDownloader>&) {}
REGISTER_COMPONENT(TextureWWWDownloader, Component)

void TextureWWWDownloader::LogError(std::string_view text) { Log::Error("TextureWWWDownloader: " + std::string(text)); }

void TextureWWWDownloader::Awake() {
    // A second downloader removes its whole game object, so one instance steps the shared list and
    // the limit on parallel downloads holds.
    if (instance && instance != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void TextureWWWDownloader::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and it must not clear the pointer to the
    // downloader that stays.
    if (instance == this) instance = nullptr;
}

std::string TextureWWWDownloader::CacheFilePath(std::string_view filePath) {
    // Lowercasing matches the case-blind comparison in GetTexture, so two spellings of an address
    // share one entry and one cache file.
    return (Paths::DataDir() / cacheFolder / Crypto::Md5Hex(Utf16::ToLower(filePath))).string();
}

TextureWWWDownloader::DownloadedTexture& TextureWWWDownloader::GetTexture(const std::string& filePath,
                                                                          std::string_view resourcesFolder) {
    // Adding the component is expected to run Awake, which sets `instance`; the second test covers
    // the case where it did not.
    if (!instance) GameObject::Create("TextureWWWDownloader")->AddComponent<TextureWWWDownloader>();
    if (!instance) {
        LogError("No instance");
        // The reference has to outlive the call, hence the static. It is refilled on each such
        // call and never becomes done, so a polling caller goes on asking.
        static DownloadedTexture never;
        never = {filePath, nullptr, false, nullptr};
        return never;
    }
    for (const std::unique_ptr<DownloadedTexture>& t : textures)
        if (StringUtil::EqualsIgnoreCase(t->filePath, filePath)) return *t;
    // Entries are held by pointer because callers keep references to them: growing the vector
    // moves the pointers, not the entries.
    textures.push_back(std::make_unique<DownloadedTexture>());
    DownloadedTexture& entry = *textures.back();
    entry.filePath = filePath;
    if (!resourcesFolder.empty()) {
        if (const std::string name = ResourceName(filePath); !name.empty()) {
            if (std::shared_ptr<Texture2D> builtIn = Textures::Load(std::string(resourcesFolder) + "/" + name)) {
                entry.texture = std::move(builtIn);
                entry.done = true;
            }
        }
    }
    const std::string cache = CacheFilePath(filePath);
    std::error_code ec;
    // With the error code overload a failed file check does not throw; it counts as no cache file.
    if (!entry.done && std::filesystem::is_regular_file(cache, ec)) {
        std::ifstream in(cache, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string problem;
        // A cache file that does not decode leaves done false, so the next step downloads the
        // image again and overwrites the file.
        entry.texture = Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, problem);
        if (entry.texture) entry.done = true;
        else LogError("Load from cache exception " + problem);
    }
    return entry;
}

void TextureWWWDownloader::StepDownloadingTextures() {
    // Counting while walking is enough, since entries start in list order and waiting ones stand
    // behind the running ones. With A, B, C running and D waiting, D is held back at 3; once B
    // finishes, A and C make 2 and D starts in the same pass.
    int inFlight = 0;
    for (const std::unique_ptr<DownloadedTexture>& t : textures) {
        if (t->request) {
            if (!t->request->isDone()) {
                ++inFlight;
                continue;
            }
            if (!t->request->error()) {
                std::string problem;
                const std::span<const std::uint8_t> bytes = t->request->data();
                t->texture = Decode(bytes, problem);
                if (!t->texture) {
                    LogError("Texture cast exception " + problem);
                } else {
                    // The bytes are stored as received, not as decoded pixels, and only after they
                    // decoded. The folder must be made first because opening an output stream does
                    // not create it.
                    const std::filesystem::path cache = CacheFilePath(t->filePath);
                    std::error_code ec;
                    std::filesystem::create_directories(cache.parent_path(), ec);
                    std::ofstream out(cache, std::ios::binary | std::ios::trunc);
                    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                    // A failed write costs only the cached copy; the entry still has its texture
                    // for this run.
                    if (!out) LogError("Texture save to cache exception cannot write " + cache.string());
                }
            }
            // `bytes` is a view into the reply, so the request may go only after decoding and
            // saving. Setting done on failure too means that a failed address is not asked for
            // again while its entry exists.
            t->request->Dispose();
            t->request.reset();
            t->done = true;
        } else if (!t->done && inFlight < maxDownloads) {
            t->request = std::make_shared<WWWwrapper>(CloudSave_Utils::GetUrlWithSecureProtocol(t->filePath), Http::Pairs{});
            ++inFlight;
        }
    }
}

// The list is static and would otherwise carry entries and running requests from one test into the
// next.
void TextureWWWDownloader::ResetForTests() {
    instance = nullptr;
    textures.clear();
}

REGISTER_TEST_RESET(TextureWWWDownloader)
