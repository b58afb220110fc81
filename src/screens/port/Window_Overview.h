#pragma once
// The overview of the player's towns: one line per town with its daily production of
// sail cloth, planks, rum and cannonballs and the numbers of the player's buildings and
// ships there, then the ships lying in towns and the totals. It reads the player state
// and changes nothing. A component of the window's scrolling root.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class Window_Overview : public Component {
public:
    // Writes the columns, sizes the background and resets the scrolling.
    void Print();

    void Start() override;
    void OnEnable() override;

    static void Describe(TypeBuilder<Window_Overview>& type);

    Ref<GameObject> anchor;
    Ref<Transform> anchorTop, anchorBottom, bkg;
    Ref<TextMesh> text, text2, text3, text4;
    std::vector<Ref<TextMesh>> prod;
    // The good of each production column: sail cloth, planks, rum, cannonballs.
    std::vector<int> prodCargo{6, 5, 9, 0};

    bool initialized = false;
    bool firstOverview = true;
    Vector3 bkgInitialScale, bkgInitialPosition;
    float lineSize = 0;

private:
    void FitBackground();
};
