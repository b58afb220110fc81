#pragma once
// The small rotating icon of the games promotion (on the main menu): it cycles every 3 s
// through its normal look and each promoted game's icon, with one page dot per step
// (seven at most, the last standing for every game from the sixth on); the new game, or a
// "new" label of the promotion, gets its own background and dot colour. Hidden while there
// is no promotion list.
#include <memory>
#include <string>
#include <vector>

#include "online/GamesPromoConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
class TextMesh;
template <class T> class TypeBuilder;

class GamesPromoIcon : public Component {
public:
    void Start() override;
    void Update() override;

    Ref<GameObject> bkgNormal, bkgNewGame, iconGame;
    std::vector<Ref<GameObject>> objectsUnderIcon;
    Ref<GameObject> point0, point1;
    Ref<TextMesh> textNewGame;
    std::shared_ptr<Material> pointMaterialNormal, pointMaterialSelected, pointMaterialNewGame;

    bool initializing = true;
    std::vector<GamesPromoConfig::GameInfo> games;
    std::vector<Ref<GameObject>> points;
    std::string newLabel;
    int newGameIndex = -2;
    int currentIconIndex = -1;
    float currentIconShowTime = 0;

    static constexpr int maxPoints = 7;
    static constexpr float iconSeconds = 3.0f;
    static void Describe(TypeBuilder<GamesPromoIcon>& type);

private:
    void TakeGames(const std::vector<GamesPromoConfig::GameInfo>& all);
    void MakePoints();
    void ShowIcon(int index);
};
