/*
 * Cycles a button through the icons of the promoted games, with a row of dots that marks the
 * position. Start hides the parts, and Update asks GetGames each frame until the list has a value;
 * if it never gets one, they stay hidden. Then TakeGames, MakePoints and ShowIcon run once in this
 * order, since the number of dots depends on the games taken and ShowIcon lights the dots. After
 * that a timer steps the index through the games and back to -1, the state that shows
 * objectsUnderIcon instead of an icon.
 */
#include "online/GamesPromoIcon.h"

#include <algorithm>

#include "online/TextureWWWDownloader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"

namespace {

constexpr const char* iconFolder = "GamesPromo";

void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void GamesPromoIcon::Describe(TypeBuilder<GamesPromoIcon>& type) {
    type.Field("bkgNormal", &GamesPromoIcon::bkgNormal)
        .Field("bkgNewGame", &GamesPromoIcon::bkgNewGame)
        .Field("iconGame", &GamesPromoIcon::iconGame)
        .Field("objectsUnderIcon", &GamesPromoIcon::objectsUnderIcon)
        .Field("point0", &GamesPromoIcon::point0)
        .Field("point1", &GamesPromoIcon::point1)
        .Field("textNewGame", &GamesPromoIcon::textNewGame)
        .Field("pointMaterialNormal", &GamesPromoIcon::pointMaterialNormal)
        .Field("pointMaterialSelected", &GamesPromoIcon::pointMaterialSelected)
        .Field("pointMaterialNewGame", &GamesPromoIcon::pointMaterialNewGame);
}
REGISTER_COMPONENT(GamesPromoIcon, Component)

void GamesPromoIcon::Start() {
    initializing = true;
    for (const Ref<GameObject>& go : {bkgNormal, bkgNewGame, iconGame, point0, point1}) Show(go, false);
    for (const Ref<GameObject>& go : objectsUnderIcon) Show(go, false);
    GamesPromoConfig::GetGames();
}

void GamesPromoIcon::Update() {
    if (initializing) {
        const auto& all = GamesPromoConfig::GetGames();
        if (!all) return;
        initializing = false;
        TakeGames(*all);
        MakePoints();
        // The index refers to the filtered `games`. A first entry with an open link passes the
        // filter in TakeGames, so games[0] exists.
        ShowIcon(!all->empty() && !all->front().openLink.empty() ? 0 : -1);
        return;
    }
    if (games.empty() || Time::time() - currentIconShowTime <= iconSeconds) return;
    int next = currentIconIndex + 1;
    // With 3 games the index runs 0, 1, 2, -1, 0. An icon that is not done holds the current one
    // in place, and the test is repeated on the next Update.
    if (next < static_cast<int>(games.size())) {
        if (!TextureWWWDownloader::GetTexture(games[static_cast<std::size_t>(next)].iconFile, iconFolder).done) return;
    } else {
        next = -1;
    }
    ShowIcon(next);
}

void GamesPromoIcon::TakeGames(const std::vector<GamesPromoConfig::GameInfo>& all) {
    games.clear();
    newLabel.clear();
    // -2 stands for "no new game": -1 is already the index of the state without an icon, and
    // ShowIcon compares the two.
    newGameIndex = -2;
    const std::string& newId = GamesPromoConfig::GetNewGameID();
    const std::string thisGame =
        GamesPromoConfig::getConfigValue ? GamesPromoConfig::getConfigValue("GameID") : std::string();
    for (const GamesPromoConfig::GameInfo& game : all) {
        TextureWWWDownloader::GetTexture(game.iconFile);
        // Tested again although ReadConfig has a similar filter: that one runs before an open link
        // of "null" is emptied, so an entry without links can still arrive here.
        if (!game.installLink.empty() || !game.openLink.empty()) {
            games.push_back(game);
            if (!newId.empty() && newId != thisGame && newId == game.ID)
                newGameIndex = static_cast<int>(games.size()) - 1;
        }
        if (!game.newLabel.empty()) newLabel = game.newLabel;
    }
    // A label takes precedence over marking a single game. The last label found counts, even that
    // of a game not taken.
    if (!newLabel.empty()) newGameIndex = -2;
    Show(bkgNormal, newLabel.empty() && newGameIndex < 0);
    Show(bkgNewGame, newGameIndex >= 0 || !newLabel.empty());
    if (textNewGame) {
        textNewGame->SetText(newLabel);
        textNewGame->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void GamesPromoIcon::MakePoints() {
    for (const Ref<GameObject>& p : points)
        if (p) Object::Destroy(p.get());
    points.clear();
    if (!point0 || !point1) return;
    // One dot for each game and one for the state without an icon, limited to maxPoints.
    const int count = std::min(static_cast<int>(games.size()) + 1, maxPoints);
    Transform* t0 = point0->transform();
    const Vector3 p1 = point1->transform()->localPosition();
    const float spacing = t0->localPosition().x - p1.x;
    for (int k = 0; k < count; ++k) {
        GameObject* dot = Object::Instantiate(*point0, t0->parent());
        // Centres the row on point1: with point1 at 0, point0 at 2 and three dots, the spacing is
        // 2 and the dots stand at -2, 0 and 2.
        const float x = p1.x - (static_cast<float>(count) / 2.0f - 0.5f) * spacing + static_cast<float>(k) * spacing;
        dot->transform()->SetLocalPosition({x, p1.y, p1.z});
        dot->transform()->SetLocalRotation(t0->localRotation());
        dot->transform()->SetLocalScale(t0->localScale());
        // The template was hidden in Start, so its copies have to be switched on.
        dot->SetActive(true);
        points.push_back(dot);
    }
    Show(point0, false);
    Show(point1, false);
}

void GamesPromoIcon::ShowIcon(int index) {
    currentIconIndex = index;
    currentIconShowTime = Time::time();
    const int count = static_cast<int>(points.size());
    for (int k = 0; k < count; ++k) {
        auto* renderer = points[static_cast<std::size_t>(k)]->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        // Dot 0 belongs to index -1 and dot k to game k - 1. The last dot also stands for the
        // games that have none: with 5 dots, index 6 lights dot 4.
        const bool lit = k == index + 1 || (k == count - 1 && index + 1 >= count);
        const bool isNew = index == newGameIndex || (index == -1 && !newLabel.empty());
        renderer->SetSharedMaterial(!lit ? pointMaterialNormal : isNew ? pointMaterialNewGame : pointMaterialSelected);
    }
    // A negative index returns before `games` is read; any other must lie inside it.
    if (index < 0) {
        Show(iconGame, false);
        for (const Ref<GameObject>& go : objectsUnderIcon) Show(go, true);
        return;
    }
    Show(iconGame, true);
    if (iconGame)
        if (auto* r = iconGame->GetComponent<MeshRenderer>())
            if (std::shared_ptr<Material> m = r->material())
                m->SetTexture("_MainTex",
                              TextureWWWDownloader::GetTexture(games[static_cast<std::size_t>(index)].iconFile,
                                                               iconFolder)
                                  .texture);
    for (const Ref<GameObject>& go : objectsUnderIcon) Show(go, false);
}
