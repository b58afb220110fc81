#pragma once
// The catalogue of ship customisation: sail symbols and figureheads in packs, the
// materials and palettes to paint them, and the rules for the sails of a ship that carry
// a symbol and those painted automatically. Loaded once from the resource
// "ShipCustomizationData" and kept for the process (the static `inst`).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "state/SailElementInfo.h"
#include "state/SaveSailSymbol.h"

class GalionModel;
class GalionPack;
class GameObject;
class SailSymbol;
class SailSymbolsPack;
class Ship;
template <class T> class TypeBuilder;

class ShipCustomizationData : public Component {
public:
    // Loads the catalogue unless it is loaded: an object made from the resource, kept
    // across scene loads, whose symbols with an image and figureheads with a model get
    // their pack and uid (index in the pack + pack type * 65536) and fill the two lists.
    static void Init();
    // The catalogue, loading it first; none when the resource is missing.
    static ShipCustomizationData* Instance();
    // Every offered symbol and figurehead in pack order, loading first (empty without a
    // catalogue).
    static const std::vector<Ref<SailSymbol>>& GetSymbols();
    static const std::vector<Ref<GalionModel>>& GetGalions();
    // The entry with that uid, or none.
    static SailSymbol* FindSymbol(int uid);
    static GalionModel* FindGalion(int uid);

    // The first choice for that sail, or none (also for a missing list).
    static const SaveSailSymbol* FindSailSave(int sailUID, const std::optional<std::vector<SaveSailSymbol>>& choices);
    // Its index in the list; -1 when absent or the list is missing.
    static int FindSailSaveIndex(int sailUID, const std::optional<std::vector<SaveSailSymbol>>& choices);

    // The path of an object below the ship, top down, '/'-joined: a rig element's object
    // gives orgName|segment|level (foresail|fore_mast|deck), any other object its name.
    static std::string GetChildNamePath(const Ship* ship, const GameObject* go);
    // The ship's paintable sails (square and trapezoid sails of its rig, inactive ones
    // included), sorted by path ordinally without regard to case, uid = position.
    static std::vector<SailElementInfo> InitPaintSailsElements(const Ship* ship);
    // On the ship's list of paintable sails: marks at most two sails for automatic
    // painting (deck sails of the fore mast, then of the main mast; else the first
    // first-level sail of the fore mast; else the first sail) and returns the entries
    // with a rig element that are marked (all of them with `all`), by `prior`, stable.
    static std::vector<SailElementInfo> FillPaintSailsElements(std::vector<SailElementInfo>& allPaintSailElements,
                                                               bool all);
    // The element of the list with that uid, or none.
    static SailElementInfo* FindPaintSailsElement(int sailUID, std::vector<SailElementInfo>& list);

    static void Describe(TypeBuilder<ShipCustomizationData>& type);

    std::vector<Ref<SailSymbolsPack>> sailPacks;
    // Resource paths of the materials that draw symbols and plain sails of the two cuts,
    // and of the image of an empty symbol.
    std::string materialSymbolSquare;
    std::string materialSymbolTrapez;
    std::string materialDefaultSquare;
    std::string materialDefaultTrapez;
    std::string materialEmptySymbolTexture;
    // The palette offered for symbols.
    std::vector<Color> customizeSymbolsColors;
    std::vector<Ref<GalionPack>> galionPacks;
    // The palette offered for figureheads.
    std::vector<Color> customizeGalionsColors;
    // Built on loading.
    std::vector<Ref<SailSymbol>> allSymbols;
    std::vector<Ref<GalionModel>> allGalions;

    static inline Ref<ShipCustomizationData> inst;
    // The resource of the catalogue.
    static inline const std::string resourceName = "ShipCustomizationData";
};
