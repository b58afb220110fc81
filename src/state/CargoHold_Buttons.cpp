// CargoHold's block of good buttons on the ship and port screens.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "ui/MUI_data.h"
#include "world/BData.h"

namespace {
// Distances between buttons before the interface scale is applied.
constexpr float columnStep = 1.5f;
constexpr float rowStep = 1.7f;
constexpr Color cheapColor{0, 1, 0, 1};
constexpr Color expensiveColor{1, 115.0f / 255, 61.0f / 255, 1};

// Gives null when the button has no such child; the helpers below then do nothing, so a template
// may lack some of the parts.
GameObject* NamedChild(GameObject* button, const char* name) {
    Transform* t = button->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

TextMesh* NamedText(GameObject* button, const char* name) {
    GameObject* child = NamedChild(button, name);
    return child ? child->GetComponent<TextMesh>() : nullptr;
}

void ShowChild(GameObject* button, const char* name, bool show) {
    if (GameObject* child = NamedChild(button, name)) child->SetActive(show);
}

// The icon of the good on the button.
void SetIcon(GameObject* button, int good) {
    if (Renderer* r = button->GetComponent<Renderer>()) r->SetSharedMaterial(Cargo::GetIcon(good));
}

// The plate, the name and the amount's badge belong to a button that shows a good; a
// button left without its good shows none of them.
void ShowCell(GameObject* button, int good, bool shown, bool amountShown) {
    ShowChild(button, "Plate", shown);
    ShowChild(button, "Badge", shown && amountShown);
    ShowChild(button, "Name", shown);
    if (TextMesh* name = shown ? NamedText(button, "Name") : nullptr) name->SetText(Cargo::GetName(good));
}

// Activates the text again because it may have been hidden. Cheap is tested first and wins if both
// marks are set.
void ShowPrice(GameObject* button, int price, bool cheap, bool expensive) {
    TextMesh* text = NamedText(button, "Price");
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->SetText(std::to_string(price));
    text->SetColor(cheap ? cheapColor : expensive ? expensiveColor : Color{1, 1, 1, 1});
}
}  // namespace

GameObject* CargoHold::Show(float x, float y, float z, GameObject* target, const std::string& function, bool inShop,
                            GameObject* parent) {
    return Show(x, y, z, target, function, inShop, false, parent);
}

GameObject* CargoHold::Show(float x, float y, float z, GameObject* target, const std::string& function, bool inShop,
                            bool configAutoMerchant, GameObject* parent) {
    // Remembered so that ResetButtons can repeat the call. It passes these same members back in,
    // and Hide leaves them alone, so the arguments stay valid through the rebuild.
    buttonPos = {x, y, z};
    buttonGO = target;
    buttonFun = function;
    displayParent = parent;
    // The old block must go before display is overwritten below, or nothing would refer to it any
    // more and it would stay on screen.
    if (display) Hide();
    if (!icon) icon = Templates::Get("cargo/cargo_icon");
    if (!MUICamera) {
        MUICamera = GameObject::Find("MUI Camera");
        if (!MUICamera) MUICamera = GameObject::Find("MUI_Camera");
    }
    GameObject* camera = MUICamera.get();
    GameObject* block = GameObject::Create("CargoButtons");
    Transform* under = parent ? parent->transform() : camera ? camera->transform() : nullptr;
    if (camera) block->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward());
    if (under) block->transform()->SetParent(under, true);
    // Stored before the template check, so that Hide can also destroy a block that stayed empty.
    display = block;
    // Empties the slots, so that a good shown without a working button is skipped by
    // ResetShopButtons.
    buttons.assign(goodsCount, nullptr);
    if (!icon) {
        Log::Error("CargoHold.Show: no button template cargo/cargo_icon");
        return block;
    }
    const float s = MUI_data::scale;
    const bool withAmounts = HasAmounts();
    for (int i = 0; i < goodsCount; ++i) {
        // Good 7 has column 5 and row 1, so at scale 1 it stands 7.5 to the right of x and 1.7
        // below y.
        const Vector3 at{x + s * posx[i] * columnStep, y - posy[i] * rowStep * s, z};
        GameObject* button = Object::Instantiate(*icon, at, icon->transform()->rotation());
        // Named after its good, so that a script or test can pick it.
        button->SetName(Cargo::EnumName(i));
        button->transform()->SetLocalScale(button->transform()->localScale() * s);
        button->transform()->SetParent(block->transform(), true);
        TextMesh* amount = NamedText(button, "Text");
        if (amount) amount->SetText("");
        // Makes a button live: it gets its icon, its slot in the list and its click target,
        // function and good number. Cells that do not run this stay without a target.
        const auto setUp = [&] {
            SetIcon(button, i);
            buttons[i] = button;
            button->SendMessage("MUI_SetObject", target, SendMessageOptions::DontRequireReceiver);
            button->SendMessage("MUI_SetFunction", function, SendMessageOptions::DontRequireReceiver);
            button->SendMessage("MUI_SetParam", i, SendMessageOptions::DontRequireReceiver);
        };
        if (configAutoMerchant) {
            ShowChild(button, "Price", false);
            const bool produced = BData::IsCargoProducedInBuilding(i);
            ShowCell(button, i, produced, false);
            // A good that no building produces keeps its bare cell, so the grid has no gaps, but
            // gets no click target.
            if (!produced) continue;
            setUp();
            ShowChild(button, GetMerchantAuto(i) ? "merchant_auto_on" : "merchant_auto_off", true);
        } else if (GetCount(i) > 0 || shop) {
            // Reached for goods in stock, and for every good in a shop, where an empty one shows
            // 0.
            setUp();
            ShowCell(button, i, true, true);
            if (amount) amount->SetText(std::to_string(withAmounts ? GetCount(i) : 0));
            if (inShop) ShowPrice(button, Cargo::SellPrice(i), Cargo::IsCheap(i), Cargo::IsExpensive(i));
            else ShowChild(button, "Price", false);
        } else {
            ShowChild(button, "Price", false);
            // The object stays in the grid as an empty cell, and its slot in buttons stays null.
            ShowCell(button, i, false, false);
        }
    }
    return block;
}

// Only display is cleared; the remembered place, target and parent remain, so ResetButtons works
// after hiding too.
void CargoHold::Hide() {
    if (GameObject* block = display.get()) Object::Destroy(block);
    display = nullptr;
}

// Passes false for the automatic-merchant view, so a rebuild gives the ordinary one whichever was
// shown before.
void CargoHold::ResetButtons(bool inShop) {
    Show(buttonPos.x, buttonPos.y, buttonPos.z, buttonGO.get(), buttonFun, inShop, false, displayParent.get());
}

void CargoHold::ResetShopButtons() {
    if (!display) return;
    // The colour for expensive follows the price event of the player's area, while Show asks
    // Cargo::IsExpensive.
    const int expensive = Economy::GetExpensiveCargo(Player::area);
    for (int i = 0; i < goodsCount && i < static_cast<int>(buttons.size()); ++i) {
        GameObject* button = buttons[i].get();
        if (!button) continue;
        SetIcon(button, i);
        if (TextMesh* amount = NamedText(button, "Text")) amount->SetText(std::to_string(GetCount(i)));
        // Replaces the sell prices that Show wrote with buy prices, on the existing buttons and
        // without rebuilding the block.
        ShowPrice(button, Cargo::BuyPrice(i), Cargo::IsCheap(i), expensive == i);
    }
}

// Adding one less than the divisor rounds up: 14 gives 7 columns in two rows, 19 gives 7 columns
// in three.
int CargoHold::GetL(int count) { return count < 19 ? (count + 1) / 2 : (count + 2) / 3; }

float CargoHold::GetX(int index, int count) {
    const int l = GetL(count);
    // A count of 0 gives no columns, and the remainder below would divide by zero.
    if (l <= 0) return 0;
    // Centres the row on 0: 14 buttons run from -3 to 3, and 8 buttons, with 4 columns, from -1.5
    // to 1.5.
    return static_cast<float>(index % l - l / 2) + (l % 2 == 0 ? 0.5f : 0.0f);
}

int CargoHold::GetY(int index, int count) {
    const int l = GetL(count);
    // Of 14 buttons, index 6 ends row 0 and index 7 starts row 1.
    return l <= 0 ? 0 : index / l;
}
