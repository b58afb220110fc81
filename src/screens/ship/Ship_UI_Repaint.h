#pragma once
// The repaint screen: the colours of the hull, extra cabin, rig wood and sails of the
// player's ships, the symbols on their sails, their figurehead and its colour, and free
// colours mixed in the player's own colour slots. Every edit shows on the live ship at
// once; the ship's record keeps it only on Accept, and Cancel, Close or hiding the screen
// put the ship back from its record. A component of the screen's object; the colour flow
// is in Ship_UI_Repaint.cpp, symbols and figurehead in Ship_UI_Repaint_Symbols.cpp, the
// free colour picker in Ship_UI_Repaint_Picker.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "screens/ship/RepaintColorType.h"
#include "state/SailElementInfo.h"
#include "state/SaveSailSymbol.h"

class GameObject;
class MUI_Slider;
class Manifest;
class Material;
class Renderer;
class SailSymbol;
class Ship;
class Ship_UI_Repaint_Color;
class TextMesh;
class Texture2D;
class Transform;
template <class T> class TypeBuilder;

class Ship_UI_Repaint : public Component {
public:
    enum class eMode : int32_t { main = 0, repaint = 1, sailSymbols = 2, galion = 3 };

    // ---- Flow and colours --------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    void SetManifest(std::shared_ptr<Manifest> mi);
    void SetMode(eMode mode);
    void OnClickRepaintMode() { SetMode(eMode::repaint); }
    void OnClickSailSymbolsMode() { SetMode(eMode::sailSymbols); }
    void OnClickGalionMode() { SetMode(eMode::galion); }
    void OnBackFromMode() { SetMode(eMode::main); }
    void OnNextColorType() { StepColorType(1); }
    void OnPrevColorType() { StepColorType(-1); }
    void OnSetColor(GameObject* swatch);
    void OnSetCustomizedColor(GameObject* swatch) { OnSetColor(swatch); }
    void OnAccept();
    void OnClickClose();
    void OnClickPrevShip() { ChangeShip(-1); }
    void OnClickNextShip() { ChangeShip(1); }
    void OnClickAddGoldFromPremiumShop();
    void OnCloseConfirmCallback(bool yes);
    void OnChangeShipConfirmCallback(bool yes);
    void UpdateColorButtons();
    void UpdateColorButtonsSelected();
    void UpdateColorsInShip();
    void UpdatePrice();
    void UpdateFullSailsInShip(bool disable);
    void CancelChanges();
    bool AreAnyCurrentChanges() const;
    // The custom colour slot of a part and its colour number.
    static int GetManifestColorIndexFromType(RepaintColorType type, int colorIndex);
    // The working colour of a slot (opaque black outside the array).
    Color WorkingColor(RepaintColorType type, int colorIndex) const;

    // ---- Sail symbols and figurehead ------------------------------------------------------
    void OnPrevSailWithSymbol();
    void OnNextSailWithSymbol();
    void OnPrevSailSymbol() { StepSymbol(-1); }
    void OnNextSailSymbol() { StepSymbol(1); }
    void OnSetSailSymbolColor(int num);
    void OnSwitchSailSymbolsAutomatic();
    void OnPrevGalion() { StepGalion(-1); }
    void OnNextGalion() { StepGalion(1); }
    // The colour of the symbol-colour button 1 or 2.
    Color SymbolButtonColor(int num) const;

    // ---- Free colour picker -------------------------------------------------------------------
    void OnSetCustomColor(GameObject* button);
    void OnClickCustomizedGradientColor();
    void OnClickCustomizedPaletteColor();
    void OnCustomColorSliderChanged(MUI_Slider* slider, float oldVal, float val);
    void SetCurrCustomColor(const Color& c, bool setGradientTex);
    void UpdateCustomizeSliders(bool setGradientTex);
    static Color GetFullColorForGradient(const Color& c);
    // The palette image: all hues across, white at the top through the pure hue at the
    // middle to black at the bottom.
    static std::shared_ptr<Texture2D> MakePalette(int width, int height);
    // The colour the gradient square gives at its local point (each from -0.5 to 0.5).
    static Color GradientColor(const Color& full, float x, float y);
    void InitPlayerCustomizedColors();

    static void Describe(TypeBuilder<Ship_UI_Repaint>& type);

    // Panels, texts and buttons.
    Ref<GameObject> mainPanel, repaintPanel, colorPalettePanel, sailSymbolsPanel, galionPanel;
    Ref<GameObject> backToScreen, shopWindow;
    Ref<TextMesh> shipNameText;
    Ref<GameObject> shipNextButton, shipPrevButton;
    Ref<GameObject> buttonModeRepaint, buttonModeRepaint_Inactive, buttonModeSailSymbols,
        buttonModeSailSymbols_Inactive, buttonModeGalion, buttonModeGalion_Inactive;
    Ref<GameObject> buttonAccept, buttonClose;
    Ref<TextMesh> typeText;
    Ref<GameObject> buttonPrevType, buttonNextType;
    std::vector<Ref<Ship_UI_Repaint_Color>> colorButtons;
    std::vector<std::shared_ptr<Material>> hullMaterials, extraCabinMaterials, extraCabinMaterials2, rigMaterials;
    std::vector<Color> sailColors;
    // The free colour picker.
    std::vector<Ref<Ship_UI_Repaint_Color>> colorCustomizedButtons;
    std::vector<Color> defaultCustomizedColors;
    Ref<MUI_Slider> customizeRSlider, customizeGSlider, customizeBSlider;
    Ref<Renderer> customizeRColor, customizeGColor, customizeBColor;
    Ref<Transform> currCustomButtonSelection;
    Ref<Renderer> customizeGradientColor;
    Ref<Transform> customizeGradientMarker;
    Ref<Renderer> customizePaletteColor;
    // Sail symbols and figurehead.
    Ref<TextMesh> symbolsManualSailsLabel;
    Ref<GameObject> symbolsManualSailsPrev, symbolsManualSailsNext;
    Ref<Renderer> symbolsSymbolTexture;
    Ref<Ship_UI_Repaint_Color> symbolsColor1button, symbolsColor2button;
    Ref<GameObject> symbolsNoneSelectedInfo;
    Ref<Transform> galionObject;
    Ref<GameObject> galionNoneSelectedInfo;

    // State of the flow.
    eMode currMode = eMode::main;
    std::shared_ptr<Manifest> m;
    int closeConfirmType = 0, changeShipConfirmType = 0;
    RepaintColorType currType = RepaintColorType::Hull;
    int currColorIndex = 1;
    int changedColorsCnt = 0;
    int prevCurrType = -1, prevCurrColorIndex = -1;
    std::vector<Color> colors, initialColors;
    // State of the symbols and the figurehead.
    bool initializedSailsSymbols = false;
    std::vector<const SailSymbol*> allSailSymbolsData;
    std::vector<SailElementInfo> currSailElementsForSymbols;
    std::vector<SaveSailSymbol> currSailSymbols;
    int currSailIndex = -1, currSymbolIndex = -1;
    bool currSymbolHaveColor1 = false, currSymbolHaveColor2 = false;
    bool adjustManualPrevNext = false;
    int changedSymbolsCnt = 0, changedSymbolsColorsCnt = 0;
    int currGalionIndex = -1, currGalionUID = -1;
    bool changedGalion = false, changedGalionColor = false;
    int initGalionUID = -1;
    Color initGalionColor, currGalionColor;
    // State of the picker.
    int currCustomizeIndex = 0;
    Color currCustomizeFullColorForGradient, currCustomizeColorForGradient;
    std::shared_ptr<Texture2D> customizePaletteTexture;

private:
    Ship* LiveShip() const;
    void FillColorsFromShip();
    void UpdateTypeName();
    void StepColorType(int dir);
    void ChangeShip(int dir);
    void NextShip(int dir);
    void CloseTo(GameObject* screen);
    void BroadcastSelected();
    // Symbols and figurehead (Ship_UI_Repaint_Symbols.cpp).
    void TakeUpSymbols();
    void EnterSailSymbols();
    void EnterGalion();
    void UpdateCurrSailsSymbolsControls(bool fromSwitch);
    int FindCurrentSailSymbolIndex() const;
    Material* CurrentSailMaterial() const;
    void UpdateCurrSailSymbolColors(bool fromShip);
    void SetCurrSailSymbolInSave();
    void SymbolsOnShip();
    void UpdateCurrSailSymbolIcon();
    void UpdateSymbolColorNumber();
    void AfterSailChosen();
    void StepSymbol(int dir);
    void OnSwatchInSymbols(const Color& c);
    void UpdateCurrGalionFromShip();
    void StepGalion(int dir);
    void OnChangedCurrGalionIndex();
    void UpdateCurrGalionObject();
    void UpdateCurrGalionColor();
    void UpdateCurrGalionOnShip();
    void SetGalionColor(const Color& c);
    void FillSymbolOrGalionSwatches(const std::vector<Color>& list);
    void CountSymbolAndGalionChanges();
    void AcceptSymbolsAndGalion();
    void CancelSymbolsAndGalion();
    bool AutomaticSymbols() const;
    Routine LayoutManualButtons();
    // The picker (Ship_UI_Repaint_Picker.cpp).
    void UpdateCustomizedButtons();
    void CreateCustomizePaletteTexture();
};
