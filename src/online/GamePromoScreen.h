#pragma once
// The detail screen of one promoted game: title, description, a slideshow of its
// screenshots (the next one every 4 s, or at once on the player's button) and the buttons
// to its store page and web page, shown when the game has them.
#include <optional>

#include "online/GamesPromoConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class GamePromoScreen : public Component {
public:
    void Init(const GamesPromoConfig::GameInfo& game) { gameInfo = game; }
    void OnInstall();
    void OnLink();
    void OnNextScreenshot();

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

    Ref<TextMesh> title, description;
    Ref<GameObject> screenshotTex, screenshotFrame, buttonInstall, buttonLink;
    std::optional<GamesPromoConfig::GameInfo> gameInfo;
    bool updateGame = false;
    float lastShowScreenshotTime = 0;
    int currScreenshotIndex = 0;

    static constexpr float screenshotSeconds = 4.0f;
    static void Describe(TypeBuilder<GamePromoScreen>& type);

private:
    void ShowScreenshot(int index);
    // The store button goes below the description (it is as long as the game's text), the
    // screenshot frame follows it.
    void PlaceButtonsBelowDescription();
};
