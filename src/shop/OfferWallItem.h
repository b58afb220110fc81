#pragma once
// One offer of the game's own offer wall: another app to install (or a web link to open)
// for a gold reward, read from the configuration; owned by the OfferWall. Its icon is
// downloaded once per run and kept in the process-wide OfferTextureCache.
#include <cstdint>
#include <memory>
#include <string>

class Texture2D;

struct OfferWallItem {
    std::string id;
    std::string bundleID;
    std::string installLink;
    std::string name, description;
    std::string iconFile;
    int32_t goldReward = 0;
    bool installedCheckReceived = false;
    bool installed = false;
    bool rewarded = false;
    std::shared_ptr<Texture2D> iconTexture;
    bool iconTextureDownloadFailed = false;
    bool wwwClick = false;
    bool gyroscopeRequired = false;
};

// One downloaded icon (none when its download failed), kept for the life of the process.
struct OfferTextureCache {
    std::string iconFile;
    std::shared_ptr<Texture2D> iconTexture;
};
