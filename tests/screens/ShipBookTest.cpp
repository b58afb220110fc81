// The ship book and the ship-class table: the groups as the catalogue, the shop and the
// translations make them (the first type never, hidden and unnamed products left out, a
// xebec before the first snow), the order of the groups and the paging with wrap-around
// and the index kept per group, an empty group that is shown without indexing it, the
// values of a type with its preview ship, the buy button of the shop's ships and the
// purchase it leads to, the close that waits for a running purchase, and the class table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/render/TextMesh.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "platform/text/StringUtil.h"
#include "screens/port/Window_ShipBook.h"
#include "screens/port/Window_ShipTypes.h"
#include "shop/GameIAPShop.h"
#include "shop/IAPItemDescription.h"
#include "shop/IAPService_Store.h"
#include "state/eShipPurpose.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_click_ShowHideObjects.h"
#include "ui/MUI_Fade.h"

namespace {

constexpr int premium = static_cast<int>(eShipPurpose::premium), civil = static_cast<int>(eShipPurpose::civil),
              military = static_cast<int>(eShipPurpose::military), plans = static_cast<int>(eShipPurpose::plans),
              smuggler = static_cast<int>(eShipPurpose::smuggler), special = static_cast<int>(eShipPurpose::special);
const std::string shipSku = "sku_galeborn2_ship_";

bool Logged(const LogCapture& log, const std::string& text) {
    return std::any_of(log.lines.begin(), log.lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class ShipBookTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        // The fixture's catalogue holds 101 (first, never listed), 201 and 2581 as
        // warships, 653 and 861; the book's groups get these.
        GameObject* root = ShipData::inst->gameObject();
        struct Type {
            int id;
            eShipType cls;
            eShipPurpose purpose;
        };
        for (const Type& t : {Type{881, eShipType::galeon, eShipPurpose::premium},
                              Type{1081, eShipType::manowar, eShipPurpose::premium},
                              Type{1985, eShipType::wargalleon, eShipPurpose::premium},  // no product name
                              Type{701, eShipType::snow, eShipPurpose::civil},
                              Type{801, eShipType::galeon, eShipPurpose::civil},
                              Type{1601, eShipType::xebec, eShipPurpose::civil},
                              Type{1701, eShipType::flute, eShipPurpose::civil},
                              Type{1301, eShipType::barque, eShipPurpose::civil},
                              Type{962, eShipType::frigate, eShipPurpose::special},
                              Type{963, eShipType::frigate, eShipPurpose::special},
                              Type{971, eShipType::frigate, eShipPurpose::plans}}) {
            ShipDataElement* e = AddShipType(root, t.id, t.cls, 300, 200, 120, 800, {8, 8, 2, 2}, {}, {});
            e->purpose = t.purpose;
            e->modelName = "ships/Ship_sloop";
        }
        ShipData::Get(861)->purpose = eShipPurpose::special;
        ShipData::Get(653)->purpose = eShipPurpose::military;
        ShipData::inst->InitiateData();

        // The player's ship at sea.
        player = Record(0);
        Player::SpawnShips(Vector3(0, 0, 0), false, -1);
        controls = Controls({player->ship.get()});
        controls->index = 0;
        controls->ActivateShip();

        GameObject* go = GameObject::Create("ShipBook");
        go->SetActive(false);
        book = go->AddComponent<Window_ShipBook>();
        book->fadeTime = 0.5f;
        book->textName = Text("Name");
        book->currentTypeText = Text("Group");
        book->sails = Text("Sails");
        book->hull = Text("Hull");
        book->cargo = Text("Cargo");
        book->crew = Text("Crew");
        book->cannons = Text("Cannons");
        book->speed = Text("Speed");
        book->sideSpeed = Text("SideSpeed");
        book->deadAngle = Text("DeadAngle");
        book->tier = Text("Tier");
        book->itemInfoText = Text("ItemInfo");
        book->buyPremiumButton = GameObject::Create("Buy");
        book->buyPremiumButton->SetActive(false);
        // The hidden close: hides the book at once.
        GameObject* close = GameObject::Create("FadeClose");
        close->AddComponent<MUI_click_ShowHideObjects>()->objectToHide = {go};
        book->hiddenFadeCloseButton = close;
    }
    void TearDown() override {
        Templates::Clear();
        FleetFixture::TearDown();
    }
    static TextMesh* Text(const std::string& name) { return GameObject::Create(name)->AddComponent<TextMesh>(); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    void Open() {
        book->gameObject()->SetActive(true);
        Frames(1);
    }
    // Past a change's fade out and in.
    static void PastFade() { Frames(12); }
    static std::vector<int> Ids(const std::vector<ShipBookItem>& list) {
        std::vector<int> ids;
        for (const ShipBookItem& e : list) ids.push_back(e.id);
        return ids;
    }
    int Shown() const { return book->currShip ? book->currShip->id : 0; }
    // The type of the preview ship the book put in the scene (0: none).
    static int Preview() {
        Ship* s = ShipControl::GetShip();
        return s && s->manifest && s->manifest->isShipBook ? s->manifest->typeID : 0;
    }
    // The shipped shop window with the developer's scripted store, started and closed
    // again (its rows are gone: the book buys without them).
    GameIAPShop* OpenShop(const std::string& storeSettings = "") {
        Platform::dev_mode_contents = "IAP_testStore=1\n" + storeSettings;
        GameObject* shopRoot = Object::Instantiate(*Templates::Get("Screens/IAPShop"));
        GameIAPShop* shop = shopRoot->GetComponent<GameIAPShop>();
        Frames(1);
        shop->shopScreen->SetActive(true);
        Frames(6);
        shop->shopScreen->SetActive(false);
        Frames(1);
        book->gameIAPShop = shop;
        return shop;
    }
    static Store::ScriptedPurchaseStore* TheStore() {
        auto* service = dynamic_cast<IAPService_Store*>(GameIAPShop::Service());
        return service ? dynamic_cast<Store::ScriptedPurchaseStore*>(service->GetStore()) : nullptr;
    }

    std::shared_ptr<Manifest> player;
    ShipControl* controls = nullptr;
    Window_ShipBook* book = nullptr;
};

TEST_F(ShipBookTest, GroupsListTheirTypesFromTheCatalogueTheShopAndTheTranslations) {
    struct Case {
        int group;
        std::vector<int> ids;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // 1985 has no product name; both others are shop ships.
        {premium, {881, 1081}, {Trl::Get("tName_" + shipSku + "881"), Trl::Get("tName_" + shipSku + "1081")}},
        // The xebec before the first snow, the flute before the first galleon.
        {civil, {1601, 701, 1701, 801, 1301},
         {Trl::Get("tShipType_xebec"), Trl::Get("tShipType_snow"), Trl::Get("tShipType_flute"),
          Trl::Get("tShipType_galeon"), Trl::Get("tShipType_barque")}},
        // 101 is the catalogue's first type.
        {military, {201, 2581, 653}, {Trl::Get("tShipType_cutter"), Trl::Get("tShipType_submarine"),
                                      Trl::Get("tShipType_brig")}},
        // Special and plan ships by their fixed names where they have one.
        {special, {861, 962, 963}, {"Wicked Deeds", "Concord", Trl::Get("tShipType_frigate")}},
        {plans, {971}, {"USS Constitution"}},
        {smuggler, {}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ShipBookItem> list = Window_ShipBook::ListGroup(c.group);
        EXPECT_EQ(Ids(list), c.ids) << "group " << c.group;
        std::vector<std::string> names;
        for (const ShipBookItem& e : list) {
            names.push_back(e.name);
            // The shop sells 881, 1081 and the submarine 2581.
            EXPECT_EQ(e.premium, e.id == 881 || e.id == 1081 || e.id == 2581) << e.id;
            EXPECT_EQ(e.type, ShipData::GetTypeByID(e.id));
        }
        EXPECT_EQ(names, c.names) << "group " << c.group;
    }
    // A product the configuration hides is left out of the book.
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(
        GameConfig::ReadConfigValues("HiddenIAP = sku_galeborn2_gold_1000 SKU_GALEBORN2_SHIP_1081\n"));
    GameConfig::isInitialized = true;
    EXPECT_EQ(Ids(Window_ShipBook::ListGroup(premium)), (std::vector<int>{881}));
}

TEST_F(ShipBookTest, GroupsTurnInTheirOrderBothWaysAndEachKeepsItsShip) {
    Open();
    EXPECT_TRUE(Player::shipBookMode);
    EXPECT_FALSE(player->ship->gameObject()->activeSelf()) << "the fleet gives way to the preview";
    EXPECT_EQ(book->currShipsType, premium) << "the first visit opens the premium group";
    EXPECT_EQ(book->currentTypeText->text(), Trl::Get("tShipBookPremium"));
    EXPECT_EQ(Shown(), 881);
    EXPECT_EQ(Preview(), 881);

    book->OnPrevType();
    EXPECT_EQ(book->currShipsType, special) << "backwards from premium";
    EXPECT_EQ(book->currentTypeText->text(), Trl::Get("tShipBookSpecial"));
    PastFade();
    std::vector<int> forwards;
    for (int i = 0; i < 6; ++i) {
        book->OnNextType();
        forwards.push_back(book->currShipsType);
        PastFade();
    }
    EXPECT_EQ(forwards, (std::vector<int>{premium, civil, military, plans, smuggler, special}));

    // Paging the civil group wraps at both ends.
    book->SetShipsType(civil, false);
    PastFade();
    book->OnPrevShip();
    PastFade();
    EXPECT_EQ(Shown(), 1301) << "the last after the first";
    book->OnNextShip();
    PastFade();
    EXPECT_EQ(Shown(), 1601) << "the first after the last";
    book->OnNextShip();
    EXPECT_TRUE(book->busy);
    book->OnNextShip();  // during the fade: ignored
    PastFade();
    EXPECT_EQ(Shown(), 701);
    EXPECT_EQ(Preview(), 701);
    EXPECT_EQ(book->textName->text(), Trl::Get("tShipType_snow"));

    // Another group and back: the civil group shows its snow again.
    book->OnNextType();
    PastFade();
    EXPECT_EQ(Shown(), 201);
    book->OnNextShip();
    book->OnPrevType();  // not ignored during the fade
    EXPECT_EQ(book->currShipsType, civil);
    PastFade();
    EXPECT_EQ(Shown(), 701);
    book->OnNextType();
    PastFade();
    EXPECT_EQ(Shown(), 2581) << "the military group kept its second ship";

    // Hidden and shown again: the fleet is back meanwhile, the book goes on where it was.
    book->gameObject()->SetActive(false);
    EXPECT_FALSE(Player::shipBookMode);
    EXPECT_EQ(ShipControl::GetShip(), player->ship.get());
    EXPECT_TRUE(player->ship->gameObject()->activeSelf());
    Open();
    EXPECT_EQ(book->currShipsType, military);
    EXPECT_EQ(Preview(), 2581);
}

TEST_F(ShipBookTest, AnEmptyGroupShowsNoShipAndPagesNothing) {
    LogCapture log;
    Open();
    book->SetShipsType(smuggler, false);
    EXPECT_EQ(book->currentTypeText->text(), Trl::Get("tShipBookSmuggler"));
    EXPECT_TRUE(book->ships.empty());
    EXPECT_FALSE(book->currShip);
    EXPECT_EQ(book->textName->text(), "");
    EXPECT_EQ(book->hull->text(), "");
    EXPECT_EQ(Preview(), 0) << "the last preview is taken away";
    EXPECT_FALSE(book->buyPremiumButton->activeSelf());
    book->OnNextShip();
    book->OnPrevShip();
    PastFade();
    EXPECT_FALSE(book->currShip);
    EXPECT_TRUE(Logged(log, "ShipBook: group 5 has no ships"));
    // Hidden and shown on the empty group, then on to the next one.
    book->gameObject()->SetActive(false);
    Open();
    EXPECT_FALSE(book->currShip);
    book->OnNextType();
    PastFade();
    EXPECT_EQ(book->currShipsType, special);
    EXPECT_EQ(Shown(), 861);
    EXPECT_EQ(Preview(), 861);
}

TEST_F(ShipBookTest, ATypeShowsItsValuesAndItsPreview) {
    ShipDataElement* frigate = ShipData::Get(962);
    frigate->speed = Vector3(7.5f, 5.25f, 1);
    frigate->deadAngle = 35;
    ShipDataElement* steamer = ShipData::Get(963);
    steamer->speed = Vector3(6, 4, 1);
    steamer->steamSpeed = 9;
    Open();
    book->SetShipsType(special, true);
    book->OnNextShip();
    PastFade();
    ASSERT_EQ(Shown(), 962);
    EXPECT_EQ(book->textName->text(), "Concord");
    EXPECT_EQ(book->speed->text(), "7.5 kn");
    EXPECT_EQ(book->sideSpeed->text(), "5.25");
    EXPECT_EQ(book->deadAngle->text(), "70°") << "twice the dead angle";
    EXPECT_NE(book->hull->text().find("300"), std::string::npos) << book->hull->text();
    EXPECT_NE(book->sails->text().find("200"), std::string::npos) << book->sails->text();
    EXPECT_EQ(book->cargo->text(), "800") << "the capacity";
    EXPECT_NE(book->crew->text().find("120"), std::string::npos) << book->crew->text();
    EXPECT_EQ(book->tier->text(), Trl::GetFormat("tNetTierInfoFormat", std::to_string(ShipData::GetTierByID(962))));
    EXPECT_EQ(Preview(), 962);
    EXPECT_TRUE(ShipControl::GetShip()->gameObject()->activeSelf());
    book->OnNextShip();
    PastFade();
    EXPECT_EQ(book->deadAngle->text(), "9 kn") << "a steamer shows its steam speed";

    // A type gone from the catalogue is logged and leaves the book as it was.
    LogCapture log;
    book->currShip = ShipBookItem{4242, eShipType::frigate, false, "gone"};
    book->StartCoroutine(book->UpdateShipInfo(true));
    EXPECT_TRUE(Logged(log, "ShipBook: Not found ship 4242"));
    EXPECT_FALSE(book->busy);
    EXPECT_EQ(book->deadAngle->text(), "9 kn");
}

TEST_F(ShipBookTest, OnlyTheShopsShipsOfferTheBuyButtonWhichBuysThroughTheShop) {
    PlayerWrite(Player::anchored) = true;  // ships are sold in port
    GameIAPShop* shop = OpenShop();
    ASSERT_TRUE(shop->IsInitializationFinishedValid());
    book->buyDescription = shop->description;
    Open();
    ASSERT_EQ(Shown(), 881);
    EXPECT_TRUE(book->buyPremiumButton->activeSelf());
    book->OnNextType();
    PastFade();
    EXPECT_FALSE(book->buyPremiumButton->activeSelf()) << "a merchant ship is not sold";
    book->OnShowBuyDescription();
    EXPECT_FALSE(shop->description->gameObject()->activeSelf()) << "nothing to buy";
    book->OnPrevType();
    PastFade();
    EXPECT_TRUE(book->buyPremiumButton->activeSelf());

    book->OnShowBuyDescription();
    IAPItemDescription* box = shop->description.get();
    ASSERT_TRUE(box->gameObject()->activeSelf());
    EXPECT_FALSE(book->buyPremiumButton->activeSelf());
    EXPECT_EQ(box->price->text(), Trl::Get("tIAPPrice") + " " + shop->GetRealPriceInfo(shipSku + "881"));
    EXPECT_EQ(box->descr->text(), Trl::Get("tDescription_" + shipSku + "881"));
    Frames(2);
    EXPECT_FALSE(book->buyPremiumButton->activeSelf()) << "not while the description is shown";
    book->OnClose();
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "close first hides the description";
    EXPECT_TRUE(book->gameObject()->activeSelf());

    book->OnShowBuyDescription();
    book->OnConfirmBuy();
    Frames(8);
    ASSERT_NE(TheStore(), nullptr);
    EXPECT_EQ(TheStore()->purchaseRequests, (std::vector<std::string>{shipSku + "881"}));
    Frames(4);
    EXPECT_FALSE(book->gameObject()->activeSelf()) << "closed after the purchase";
    EXPECT_FALSE(Player::shipBookMode);
    int bought = 0;
    for (const auto& m : *Player::manifest) bought += m && m->typeID == 881 && !m->isShipBook;
    EXPECT_EQ(bought, 1);
}

TEST_F(ShipBookTest, ClosingWaitsForARunningPurchaseAndThenClosesOnItsOwn) {
    PlayerWrite(Player::anchored) = true;
    GameIAPShop* shop = OpenShop("IAP_testStoreAnswer=never\n");
    shop->closePurchasingTimeout = 5;
    Open();
    book->OnConfirmBuy();
    Frames(3);
    ASSERT_TRUE(shop->IsRequestingPurchase());
    book->OnClose();
    EXPECT_TRUE(book->gameObject()->activeSelf());
    EXPECT_EQ(book->itemInfoText->text(), Trl::Get("tIAPInfoCloseWhenPurchaseNotFinished"));
    EXPECT_TRUE(book->itemInfoText->gameObject()->activeSelf());
    Frames(10);
    book->OnClose();  // within 3 s of the first press: ignored
    EXPECT_TRUE(book->gameObject()->activeSelf());
    Frames(42);
    EXPECT_FALSE(book->gameObject()->activeSelf()) << "the shop's timeout ended";

    // The wait also ends as soon as the purchase does.
    book->gameObject()->SetActive(true);
    Frames(1);
    book->OnClose();
    EXPECT_TRUE(book->gameObject()->activeSelf());
    shop->requestingPurchase = false;
    Frames(1);
    EXPECT_FALSE(book->gameObject()->activeSelf());
}

TEST_F(ShipBookTest, TheClassTableShowsEveryClassWithTheRangesAndThePlayersShips) {
    ShipDataElement* cutter = AddShipType(ShipData::inst->gameObject(), 202, eShipType::cutter, 100, 40, 40, 250,
                                          {2, 2, 0, 0}, {}, {});
    cutter->modelName = "ships/Ship_sloop";
    // A type numbered 80 and above does not count while its class has others.
    AddShipType(ShipData::inst->gameObject(), 285, eShipType::cutter, 999, 999, 999, 999, {9, 9, 9, 9}, {}, {});
    ShipData::inst->InitiateData();
    Record(0, 201);
    Record(3, 653);
    GameObject* go = GameObject::Create("ShipTypes");
    go->SetActive(false);
    auto* table = go->AddComponent<Window_ShipTypes>();
    table->nameText = Text("Names");
    table->shipsText = Text("Ships");
    table->sailText = Text("Sails");
    table->hullText = Text("Hull");
    table->crewText = Text("Crew");
    table->cannonText = Text("Cannons");
    table->cargoText = Text("Cargo");
    go->SetActive(true);

    // Every line ends with a newline.
    auto lines = [](const TextMesh* t) {
        std::vector<std::string> out = StringUtil::Split(t->text(), '\n');
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    };
    const auto names = lines(table->nameText.get()), ships = lines(table->shipsText.get()),
               hull = lines(table->hullText.get()), cargo = lines(table->cargoText.get()),
               sails = lines(table->sailText.get());
    ASSERT_EQ(names.size(), 26u);
    for (const auto* column : {&ships, &hull, &cargo, &sails}) EXPECT_EQ(column->size(), 26u);
    EXPECT_EQ(names[0], Trl::Get("tShipType_sloop"));
    EXPECT_EQ(names[25], Trl::Get("tShipType_bigjunk"));
    // The player's ships: the first record (a sloop), a cutter and a brig.
    EXPECT_EQ(ships[0], "1");
    EXPECT_EQ(ships[1], "1");
    EXPECT_EQ(ships[5], "1");
    EXPECT_EQ(ships[2], "-");
    EXPECT_EQ(ships[6], "-");
    // Cutters 201 (hull 80, cargo 200) and 202 (100, 250); 285 left out.
    EXPECT_EQ(hull[1], "80-100");
    EXPECT_EQ(cargo[1], "200-250");
    EXPECT_EQ(hull[0], "50") << "one sloop: a single value";
    EXPECT_EQ(hull[2], "-") << "no ketch in this catalogue";
}

}  // namespace
