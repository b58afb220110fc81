#pragma once
// The images of the games promotion (icons, screenshots): looked up by address, taken
// from the built-in images or the cache folder when they are there, else downloaded in the
// background (at most three at a time, in the order asked) and kept in the cache. A cache
// file is named after a digest of its address, never after a name taken from it. One
// downloader survives scene loads; entries live for the process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

class Texture2D;
class WWWwrapper;
template <class T> class TypeBuilder;

class TextureWWWDownloader : public Component {
public:
    struct DownloadedTexture {
        std::string filePath;
        std::shared_ptr<WWWwrapper> request;
        bool done = false;
        std::shared_ptr<Texture2D> texture;
    };

    static constexpr int maxDownloads = 3;
    static constexpr const char* cacheFolder = "GamesPromoCache";

    // The entry of the address (the same for any letter case); callers ask each frame until
    // it is done, then use its image (none after a failed download). With a folder, the
    // built-in image of that folder named after the address's file name comes first.
    static DownloadedTexture& GetTexture(const std::string& filePath, std::string_view resourcesFolder = {});
    // The cache file of an address: the persistent data folder's cache folder, and the hex
    // MD5 of the address in lower case.
    static std::string CacheFilePath(std::string_view filePath);
    static void LogError(std::string_view text);

    static inline TextureWWWDownloader* instance = nullptr;
    static inline std::vector<std::unique_ptr<DownloadedTexture>> textures;

    static void ResetForTests();
    static void Describe(TypeBuilder<TextureWWWDownloader>& type);
    void Awake() override;
    void Update() override { StepDownloadingTextures(); }
    void OnDestroy() override;

private:
    void StepDownloadingTextures();
};
