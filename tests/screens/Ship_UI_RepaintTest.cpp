// The repaint screen: painting a part and painting it back leaves no change (Accept off,
// Close reads "tClose"), Close with changes puts the ship back as it opened and stays
// open, Accept stores the colours in the record, the part ring skips the extra cabin on a
// 7-slot ship, a record that never chose a figurehead keeps the one it showed when an
// edit is cancelled; and the free colour picker: its palette at the edges and leftover
// columns, the gradient square, and the player's slots grown or cut to the defaults.
#include <gtest/gtest.h>

#include "frame/TestingHelper.h"
#include "looks/Galion.h"
#include "looks/Sail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "screens/ship/Ship_UI_Repaint.h"
#include "screens/ship/Ship_UI_Repaint_Color.h"
#include "state/GalionModel.h"
#include "state/ShipCustomizationData.h"
#include "support/BroadsideFixture.h"
#include "state/SailSymbol.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/MUI_click_Effect.h"

namespace {

using Mode = Ship_UI_Repaint::eMode;

bool Near(const Color& a, const Color& b, float eps = 1e-4f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}

GameObject* Child(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go;
}

class Ship_UI_RepaintTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        ship = SetOutActive();
        ASSERT_NE(ship, nullptr);
        m = ship->manifest.get();
        m->customColors = std::vector<Color>(7, Color{0.5f, 0.5f, 0.5f, 1});
        ship->SetCustomColors(m->customColors);

        root = GameObject::Create("Repaint");
        root->SetActive(false);
        screen = root->AddComponent<Ship_UI_Repaint>();
        for (const Color& c : {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}}) {
            GameObject* holder = Child("Holder", root->transform());
            GameObject* b = Child("Swatch", holder->transform());
            b->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Galeborn/UI"));
            screen->colorButtons.emplace_back(b->AddComponent<Ship_UI_Repaint_Color>());
            screen->sailColors.push_back(c);
        }
        accept = Child("Accept", root->transform())->AddComponent<MUI_click_Effect>();
        screen->buttonAccept = accept->gameObject();
        GameObject* close = Child("Close", root->transform());
        closeLabel = Child("Label", close->transform())->AddComponent<TextMesh>();
        screen->buttonClose = close;
        back = GameObject::Create("Port");
        back->SetActive(false);
        screen->backToScreen = back;
        screen->defaultCustomizedColors = {Color{1, 1, 1, 1}, Color{0, 1, 0, 1}, Color{0, 0, 0, 1}};
    }
    void Open() { root->SetActive(true); }
    void UseBrig();
    void PaintSails(int swatch) {
        while (screen->currType != RepaintColorType::Sails) screen->OnNextColorType();
        screen->OnSetColor(screen->colorButtons[size_t(swatch)]->gameObject());
    }
    Color SailColor() const { return ship->GetComponentsInChildren<Sail>().front()->r->material()->color(); }

    Ship* ship = nullptr;
    Manifest* m = nullptr;
    GameObject* root = nullptr;
    GameObject* back = nullptr;
    Ship_UI_Repaint* screen = nullptr;
    MUI_click_Effect* accept = nullptr;
    TextMesh* closeLabel = nullptr;
};

TEST_F(Ship_UI_RepaintTest, PaintingBackToTheFirstColourLeavesNoChange) {
    Open();
    screen->SetMode(Mode::repaint);
    PaintSails(0);
    EXPECT_EQ(screen->changedColorsCnt, 1);
    EXPECT_TRUE(Near(SailColor(), Color{1, 0, 0, 1})) << "previewed on the live ship";
    screen->SetMode(Mode::main);
    EXPECT_TRUE(accept->IsEnabled());
    EXPECT_EQ(closeLabel->text(), Trl::Get("tCancel"));

    screen->SetMode(Mode::repaint);
    screen->SetCurrCustomColor(Color{0.5f, 0.5f, 0.5f, 0.2f}, true);  // the slot keeps its alpha
    EXPECT_EQ(screen->changedColorsCnt, 0);
    screen->SetMode(Mode::main);
    EXPECT_FALSE(accept->IsEnabled());
    EXPECT_EQ(closeLabel->text(), Trl::Get("tClose"));
}

TEST_F(Ship_UI_RepaintTest, CloseWithChangesPutsTheShipBackAndStaysOpenAcceptStores) {
    Open();
    screen->SetMode(Mode::repaint);
    PaintSails(1);
    screen->SetMode(Mode::main);
    screen->OnClickClose();
    EXPECT_TRUE(root->activeSelf()) << "the first Close only cancels";
    EXPECT_TRUE(Near(SailColor(), Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(screen->changedColorsCnt, 0);

    screen->SetMode(Mode::repaint);
    PaintSails(1);
    const int counter = Player::changesCounter;
    screen->OnAccept();
    ASSERT_TRUE(m->customColors.has_value());
    EXPECT_TRUE(Near((*m->customColors)[6], Color{0, 0, 1, 1}));
    EXPECT_GT(Player::changesCounter, counter);
    EXPECT_EQ(screen->changedColorsCnt, 0);

    screen->SetMode(Mode::main);
    screen->OnClickClose();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_TRUE(Near(SailColor(), Color{0, 0, 1, 1})) << "the accepted colour stays";
}

TEST_F(Ship_UI_RepaintTest, HidingTheScreenDropsPendingChanges) {
    Open();
    screen->SetMode(Mode::repaint);
    PaintSails(0);
    root->SetActive(false);
    EXPECT_TRUE(Near(SailColor(), Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near((*m->customColors)[6], Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(Ship_UI_RepaintTest, ThePartRingSkipsTheExtraCabinOnSevenSlots) {
    Open();
    screen->SetMode(Mode::repaint);
    auto walk = [&](int steps, int dir) {
        for (int i = 0; i < steps; ++i) dir > 0 ? screen->OnNextColorType() : screen->OnPrevColorType();
        return std::pair{screen->currType, screen->currColorIndex};
    };
    EXPECT_EQ(walk(4, 1), std::pair(RepaintColorType::Rig, 2)) << "Hull 4 steps straight to Rig 2";
    EXPECT_EQ(walk(1, -1), std::pair(RepaintColorType::Hull, 4));
    EXPECT_EQ(walk(4, -1), std::pair(RepaintColorType::Sails, 1)) << "back from Hull 1 to Sails";

    screen->colors.resize(10, Color{0, 0, 0, 1});
    EXPECT_EQ(walk(5, 1), std::pair(RepaintColorType::ExtraCabin, 2));
    EXPECT_EQ(walk(3, 1), std::pair(RepaintColorType::Rig, 2));
    EXPECT_EQ(walk(1, -1), std::pair(RepaintColorType::ExtraCabin, 1));
}

TEST_F(Ship_UI_RepaintTest, CancelKeepsTheFigureheadOfARecordThatNeverChoseOne) {
    const std::vector<Ref<GalionModel>>& all = ShipCustomizationData::GetGalions();
    ASSERT_GE(all.size(), 2u);
    GameObject* mount = Child("Figurehead", ship->hull.get());
    mount->AddComponent<Galion>();
    ship->InitGalion();
    // The record never chose (-2) yet the ship shows one of the catalogue.
    m->galionUID = -2;
    ship->SetGalion(all[0]->uid, Color{1, 0, 0, 1});
    Open();
    ASSERT_EQ(screen->initGalionUID, all[0]->uid);
    screen->SetMode(Mode::galion);
    screen->OnNextGalion();
    EXPECT_EQ(ship->GetCurrentGalionUIDForUI(), all[1]->uid);
    EXPECT_TRUE(screen->changedGalion);
    screen->SetMode(Mode::main);
    screen->OnClickClose();
    EXPECT_EQ(ship->GetCurrentGalionUIDForUI(), all[0]->uid);
    EXPECT_FALSE(screen->changedGalion);

    // Choosing the figurehead it has, with its colour, is no change; another colour is.
    screen->SetMode(Mode::galion);
    EXPECT_FALSE(screen->AreAnyCurrentChanges());
    screen->SetCurrCustomColor(Color{0, 1, 0, 1}, true);
    EXPECT_FALSE(screen->changedGalion);
    EXPECT_TRUE(screen->changedGalionColor);
}

// The campaign's brig with its own model, the active ship: its square sails take symbols.
void Ship_UI_RepaintTest::UseBrig() {
    for (ShipDataElement* e : ShipData::inst->gameObject()->GetComponentsInChildren<ShipDataElement>(true))
        if (e->id == 653) e->modelName = "ships/Ship_brig";
    ShipData::inst->InitiateData();
    ship = SetOut(playerParty, 40, 0, 100, 653);
    ASSERT_NE(ship, nullptr);
    ShipControl::instance = Controls({ship});
    ShipControl::SelectShip(ship);
    m = ship->manifest.get();
    ASSERT_FALSE(ship->GetAllPaintSailElements().empty()) << ship->gameObject()->name();
}

TEST_F(Ship_UI_RepaintTest, TheTestersRandomSymbolsGoOnTheActiveShipsSailsInTheirColours) {
    ASSERT_NO_FATAL_FAILURE(UseBrig());
    auto* helper = GameObject::Create("Helper")->AddComponent<TestingHelper>();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every sail" : "the automatic sails");
        std::vector<SailElementInfo> sails = ship->allPaintSailElements;
        const size_t expected = ShipCustomizationData::FillPaintSailsElements(sails, all).size();
        ASSERT_GT(expected, 0u);
        helper->TestRandomSymbols(all);
        ASSERT_TRUE(m->sailSymbols.has_value()) << "the record keeps them";
        ASSERT_EQ(m->sailSymbols->size(), expected);
        for (const SaveSailSymbol& c : *m->sailSymbols) {
            const SailSymbol* symbol = ShipCustomizationData::FindSymbol(c.symbolUID);
            ASSERT_NE(symbol, nullptr) << c.symbolUID;
            EXPECT_NE(ShipCustomizationData::FindPaintSailsElement(c.sailUID, sails), nullptr);
            if (symbol->haveColor1) EXPECT_EQ(c.color1.a, 0) << "a random colour, alpha 0";
        }
    }
}

TEST_F(Ship_UI_RepaintTest, SymbolsPlacedAutomaticallyGoOnEverySailAndCountAgainstTheRecord) {
    ASSERT_NO_FATAL_FAILURE(UseBrig());
    MUI_data::Set(eCheck::autoSailSymbols, true);
    Open();
    screen->SetMode(Mode::sailSymbols);
    ASSERT_FALSE(screen->currSailElementsForSymbols.empty()) << "the sloop has sails for symbols";
    ASSERT_FALSE(screen->allSailSymbolsData.empty());
    EXPECT_EQ(screen->currSymbolIndex, -1) << "a bare sail";
    screen->OnNextSailSymbol();
    ASSERT_EQ(screen->currSymbolIndex, 0);
    EXPECT_EQ(screen->currSailSymbols.size(), screen->currSailElementsForSymbols.size());
    for (const SaveSailSymbol& c : screen->currSailSymbols)
        EXPECT_EQ(c.symbolUID, screen->allSailSymbolsData[0]->uid);
    EXPECT_EQ(screen->changedSymbolsCnt, static_cast<int>(screen->currSailSymbols.size()));
    screen->SetMode(Mode::main);
    screen->OnAccept();
    ASSERT_TRUE(m->sailSymbols.has_value());
    EXPECT_EQ(m->sailSymbols->size(), screen->currSailElementsForSymbols.size());

    // Stepping past the last symbol reaches none: every choice goes, and that is a change.
    screen->SetMode(Mode::sailSymbols);
    screen->OnPrevSailSymbol();
    EXPECT_EQ(screen->currSymbolIndex, -1);
    EXPECT_TRUE(screen->currSailSymbols.empty());
    EXPECT_GT(screen->changedSymbolsCnt, 0);
    // Choosing the stored symbol again with its stored colours counts none.
    screen->OnNextSailSymbol();
    EXPECT_EQ(screen->changedSymbolsCnt, 0);
    EXPECT_EQ(screen->changedSymbolsColorsCnt, 0);
}

TEST(Ship_UI_RepaintPalette, EdgesAndLeftoverColumns) {
    // 14 columns: six segments of 2, the last two columns left over.
    auto tex = Ship_UI_Repaint::MakePalette(14, 4);
    auto top = [&](int col) { return tex->GetPixel(col, 3); };     // row j = 0
    auto middle = [&](int col) { return tex->GetPixel(col, 1); };  // row j = 2 = h: the pure hue
    EXPECT_TRUE(Near(top(0), Color{1, 1, 1, 1}));
    EXPECT_TRUE(Near(middle(0), Color{1, 0, 0, 1}));
    // Bytes per channel: 0.5 is stored as 128 / 255.
    EXPECT_TRUE(Near(tex->GetPixel(0, 0), Color{0.5f, 0, 0, 1}, 3e-3f)) << "bottom row j = 3: half way to black";
    EXPECT_TRUE(Near(middle(4), Color{0, 1, 0, 1})) << "segment 2 starts green";
    EXPECT_TRUE(Near(middle(8), Color{0, 0, 1, 1}) || Near(middle(8), Color{1.0f / 255, 0, 1, 1}, 2e-3f));
    // Leftover columns hold no hue: black from the middle down (above it the rows whiten
    // every column alike).
    for (int col : {12, 13})
        for (int row : {0, 1}) EXPECT_TRUE(Near(tex->GetPixel(col, row), Color{0, 0, 0, 1})) << col;
    EXPECT_TRUE(Near(top(13), Color{1, 1, 1, 1}));
}

TEST(Ship_UI_RepaintPalette, GradientSquareAndFullColour) {
    const Color full{1, 0.5f, 0, 1};
    EXPECT_TRUE(Near(Ship_UI_Repaint::GradientColor(full, 0.5f, 0.5f), full)) << "right top: the full colour";
    EXPECT_TRUE(Near(Ship_UI_Repaint::GradientColor(full, -0.5f, 0.5f), Color{1, 1, 1, 1})) << "left top: white";
    EXPECT_TRUE(Near(Ship_UI_Repaint::GradientColor(full, 0.2f, -0.5f), Color{0, 0, 0, 0})) << "bottom: black";
    EXPECT_TRUE(Near(Ship_UI_Repaint::GetFullColorForGradient(Color{0.4f, 0.2f, 0, 0.8f}), Color{1, 0.5f, 0, 2}));
    const Color black{0.001f, 0, 0, 1};
    EXPECT_TRUE(Near(Ship_UI_Repaint::GetFullColorForGradient(black), black));
}

TEST_F(Ship_UI_RepaintTest, PaletteClickAtTheEdgeReadsTheLastPixel) {
    GameObject* palette = Child("Palette", root->transform());
    screen->customizePaletteColor = palette->AddComponent<MeshRenderer>();
    Open();
    screen->customizePaletteTexture = Ship_UI_Repaint::MakePalette(14, 4);
    MUI_Input::hitPointMUI = Vector3{5, 5, 0};  // far beyond the right top corner
    screen->OnClickCustomizedPaletteColor();
    EXPECT_TRUE(Near(Player::GetCustomizedShipColor(0), screen->customizePaletteTexture->GetPixel(13, 3)));
    MUI_Input::hitPointMUI = Vector3{-0.1f, -5, 0};  // left of the middle, at the bottom
    screen->OnClickCustomizedPaletteColor();
    EXPECT_TRUE(Near(Player::GetCustomizedShipColor(0), screen->customizePaletteTexture->GetPixel(5, 0)));
}

TEST_F(Ship_UI_RepaintTest, SavedSlotsGrowOrShrinkToTheDefaults) {
    PlayerWrite(Player::customizedShipColors) = std::vector<Color>{Color{0.1f, 0.2f, 0.3f, 1}};
    screen->InitPlayerCustomizedColors();
    ASSERT_EQ(Player::customizedShipColors->size(), 3u);
    EXPECT_TRUE(Near((*Player::customizedShipColors)[0], Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_TRUE(Near((*Player::customizedShipColors)[2], Color{0, 0, 0, 1}));
    PlayerWrite(Player::customizedShipColors) = std::vector<Color>(5, Color{0.7f, 0.7f, 0.7f, 1});
    screen->InitPlayerCustomizedColors();
    EXPECT_EQ(Player::customizedShipColors->size(), 3u);
    EXPECT_TRUE(Near((*Player::customizedShipColors)[2], Color{0.7f, 0.7f, 0.7f, 1}));
}

}  // namespace
