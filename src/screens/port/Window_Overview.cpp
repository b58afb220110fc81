/*
 * Builds the town table as separate text columns, one mesh each, and then fits the scrolled
 * background to the result. Start measures the untouched layout and prints for the first time;
 * later showings print again through OnEnable. Print collects all strings first, writes them to
 * the meshes and only then calls FitBackground, which measures the drawn names column. Since the
 * columns share no layout, rows line up only because each column gets its line breaks in step with
 * the others.
 */
#include "screens/port/Window_Overview.h"

#include <algorithm>
#include <memory>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "ui/LayoutMath.h"
#include "ui/MUI_Scroll.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

std::string N(int v) { return std::to_string(v); }

// Text kept while the columns are written, printed once at the end.
struct Column {
    // Not owned: the mesh belongs to the scene object behind the window's Ref.
    TextMesh* mesh;
    std::string s;
};

// The margins around the scrolled background, in scene units.
constexpr float scrollMargin = 3;

}  // namespace

void Window_Overview::Describe(TypeBuilder<Window_Overview>& type) {
    type.Field("anchor", &Window_Overview::anchor)
        .Field("anchorTop", &Window_Overview::anchorTop)
        .Field("anchorBottom", &Window_Overview::anchorBottom)
        .Field("bkg", &Window_Overview::bkg)
        .Field("text", &Window_Overview::text)
        .Field("text2", &Window_Overview::text2)
        .Field("text3", &Window_Overview::text3)
        .Field("text4", &Window_Overview::text4)
        .Field("prod", &Window_Overview::prod)
        .Field("prodCargo", &Window_Overview::prodCargo);
}
REGISTER_COMPONENT(Window_Overview, Component)

void Window_Overview::Start() {
    if (bkg) {
        bkgInitialScale = bkg->localScale();
        bkgInitialPosition = bkg->localPosition();
    }
    // Extents are half sizes, hence the doubling. This has to be read before Print replaces the
    // text the mesh started with.
    if (text) lineSize = LayoutMath::DrawnBounds(text->gameObject()).extents.y * 2;
    initialized = true;
    Print();
}

void Window_Overview::OnEnable() {
    // Before Start has measured the layout there is nothing to fit against, so this does nothing
    // and Start prints instead.
    if (initialized) Print();
}

void Window_Overview::Print() {
    if (anchor) anchor->SendMessage("UpdateScale", {}, SendMessageOptions::DontRequireReceiver);
    const std::string heads = "\n\n\n";
    Column names{text.get(), Trl::Get("tBaseName") + heads};
    Column header{text2.get(), Trl::Get("tProductionPerDay") + heads};
    Column ships{text3.get(), Trl::Get("tShips") + heads};
    Column buildings{text4.get(), Trl::Get("tBuildings") + heads};
    // A column needs both a mesh and a good; surplus entries in the longer list are ignored.
    const size_t goods = std::min(prod.size(), prodCargo.size());
    std::vector<Column> production;
    // These columns carry no heading lines, so their text begins with the first town's number.
    for (size_t g = 0; g < goods; ++g) production.push_back({prod[g].get(), ""});
    std::vector<int> totals(goods, 0);
    int buildingsTotal = 0, townsListed = 0;

    if (Player::towns) {
        for (const int townArea : *Player::towns) {
            Location* loc = Map::GetLocation(townArea);
            // An area without a location is left out of the rows and of the building and
            // production sums alike.
            if (!loc) continue;
            ++townsListed;
            names.s += (townArea == Player::area ? "* " : "") + loc->GetName() + "\n";
            int townBuildings = 0, townShips = 0;
            std::vector<int> made(goods, 0);
            if (Player::manifest) {
                for (const auto& m : *Player::manifest) {
                    // The whole manifest list is scanned once per town. Whatever lies here and is
                    // no ship counts as a building and may produce.
                    if (!m || !m->In(townArea)) continue;
                    if (m->IsShip()) {
                        ++townShips;
                        continue;
                    }
                    ++townBuildings;
                    for (size_t g = 0; g < goods; ++g) made[g] += BData::ProdAmountOfType(*m, prodCargo[g]);
                }
            }
            for (size_t g = 0; g < goods; ++g) {
                production[g].s += N(made[g]) + "\n";
                totals[g] += made[g];
            }
            header.s += "\n";
            buildings.s += N(townBuildings) + "\n";
            ships.s += N(townShips) + "\n";
            buildingsTotal += townBuildings;
        }
    }

    // An empty line in the columns that have no figure for the row of ships in towns.
    for (Column& c : production) c.s += "\n";
    header.s += "\n";
    buildings.s += "\n";
    names.s += Trl::Get("tShipsInTowns") + "\n";
    ships.s += N(Player::ShipsInTownsCount()) + "\n";

    names.s += std::string(61, '_') + "\n" + Trl::Get("tSum") + ":\n";
    buildings.s += "\n" + N(buildingsTotal) + "\n";
    // Taken from the player state, not summed from the rows above, so it need not equal the ships
    // column added up.
    ships.s += "\n" + N(Player::TotalShipsCount()) + "\n";
    for (size_t g = 0; g < goods; ++g) production[g].s += "\n" + N(totals[g]) + "\n";

    ScreenWidgets::Print(names.mesh, names.s);
    ScreenWidgets::Print(header.mesh, header.s);
    ScreenWidgets::Print(ships.mesh, ships.s);
    ScreenWidgets::Print(buildings.mesh, buildings.s);
    for (Column& c : production) ScreenWidgets::Print(c.mesh, c.s);
    Log::Info("Overview: " + N(townsListed) + " towns, " +
              N(buildingsTotal) + " buildings, production " +
              [&] {
                  // Joins the totals with slashes, as in 3/0/12/5.
                  std::string p;
                  for (size_t g = 0; g < goods; ++g) p += (g ? "/" : "") + N(totals[g]);
                  return p;
              }());
    FitBackground();
    // Cleared after the fit, because FitBackground uses it to choose between the measured and the
    // current layout.
    firstOverview = false;
}

void Window_Overview::FitBackground() {
    if (!bkg || !text) return;
    // The background grows downward from its top edge to hold the names and two lines.
    const Vector3 scale = firstOverview ? bkgInitialScale : bkg->localScale();
    const Vector3 pos = firstOverview ? bkgInitialPosition : bkg->localPosition();
    // Scale serves as size here. With centre 0 and height 10 the top is 5; a new height of 14
    // moves the centre to -2, and the next fit finds the top at 5 again.
    const float top = pos.y + scale.y / 2;
    const float height = LayoutMath::DrawnBounds(text->gameObject()).size().y + 2 * lineSize;
    bkg->SetLocalScale(Vector3(scale.x, height, scale.z));
    bkg->SetLocalPosition(Vector3(pos.x, top - height / 2, pos.z));
    bkg->gameObject()->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);

    if (MUI_Scroll* scroll = GetComponent<MUI_Scroll>()) {
        const float visible = anchorTop && anchorBottom ? anchorTop->position().y - anchorBottom->position().y : 0;
        // Only what does not fit between the anchors needs scrolling: height 14 with 9 visible
        // leaves 5, or 8 with the margin. Without both anchors the whole height counts.
        const float beyond = std::max(0.0f, height - visible);
        scroll->SetSize(Vector2{scale.x * 2, beyond + scrollMargin});
        scroll->SetSizeMinY(0);
        scroll->ResetScroll();
    }
}
