#pragma once
// The list of other games to try: one item per promoted game (icon, title, information,
// and buttons for more information, the game's page and its store page), filled once the
// list and every icon are there; a waiting object until then. Addresses come from the
// promotion file and open only when they use the secure scheme, on the player's click of
// the item's button. It also carries the cloud account's newsletter choice.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CloudSave_Checkbox;
class GameObject;
class GamePromoScreen;
class MeshRenderer;
class TextMesh;
template <class T> class TypeBuilder;

// One item of the list (a copy of the list's item template).
class GamesPromoItem : public Component {
public:
    Ref<GameObject> bkgNormal, bkgNewGame, icon, newLabel, buttonMore, buttonLink, buttonInstall;
    Ref<TextMesh> title, info;
    static void Describe(TypeBuilder<GamesPromoItem>& type);
};

class GamesPromoListScreen : public Component {
public:
    void OnClickMoreInfo(int gameIdx);
    void OnClickLink(int gameIdx);
    void OnClickInstall(int gameIdx);
    void OnChangedSignToNewsletterCheckbox(bool signed_);
    // Opens a promotion address in the browser when it uses the secure scheme; false (and
    // logged) otherwise.
    static bool OpenPromotionLink(const std::string& url);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<GameObject> scroller, initializingInfo, itemPrefab, itemPrefabNextPos, newsletterCheckboxDisabled;
    Ref<CloudSave_Checkbox> newsletterCheckbox;
    Ref<GamePromoScreen> gameScreen;
    int showMoreInfoIdx = -1;
    float showMoreInfoClickTime = 0;
    int itemsFilled = 0;

    static void Describe(TypeBuilder<GamesPromoListScreen>& type);

private:
    void Fill();
    void ShowList(bool shown);
};
