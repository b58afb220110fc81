#pragma once
// The offer wall screen: a scrolling list with one row per unclaimed offer of the OfferWall
// (copies of a hidden template row), each with its icon, name, what its button does and
// a description box. A row's button claims an installed offer's gold, or opens the
// offer's link and checks the offers again. A component of the screen's object; the
// widgets are set in the scene. Rows are rebuilt each time the screen is shown.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class OfferWallItemObject;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class OfferWall_List : public Component {
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void OnClickShowDescription(int idx);
    void OnClickCloseDescription();
    void OnClickInstall(int idx);
    // Fills the rows again; with none left, the back button closes the screen.
    void RefreshItems();
    void DestroyAllItems();

    static void Describe(TypeBuilder<OfferWall_List>& type);

    // ---- Scene-set fields ----
    Ref<OfferWallItemObject> itemTemplate;
    Ref<GameObject> descriptionGroup;
    Ref<TextMesh> descriptionText;
    Ref<GameObject> anchorItems;
    Ref<Transform> anchorCenter;
    Ref<GameObject> buttonBack;

    // ---- State ----
    std::vector<Ref<OfferWallItemObject>> itemsObjects;
    Vector3 posAnchorStart, posAnchorLocalStart;
    bool resetScrollPos = false;

private:
    void FillItems();
    Vector3 RowStep() const;
    void MeasureAnchorStart();
    OfferWallItemObject* MakeRow(int index, const Vector3& at);
    void FillRow(OfferWallItemObject& row, int index);
    void FitScroll();
    OfferWallItemObject* RowAt(int idx) const;
};
