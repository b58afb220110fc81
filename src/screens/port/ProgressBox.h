#pragma once
// One faction's box of the progress window: its title, the locations of the faction the
// player has found and, in the boxes that have them, the faction's towns the player has
// conquered, each as a text and a bar. Fills itself whenever it is shown; reads the game
// state only. The window copies it from a template of its screen.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

class ProgressBox : public Component {
public:
    // The bars' shader value: the filled part, 0 to 1.
    static constexpr const char* progressProperty = "_progress";

    // Writes the title, the texts and the bars of the box's party.
    void Fill();
    void OnEnable() override { Fill(); }
    static void Describe(TypeBuilder<ProgressBox>& type);

    // Sets a bar's shader value; a faction without locations shows an empty bar.
    static void SetBar(Renderer* bar, int value, int total);

    int32_t party = 0;
    Ref<Renderer> progressF;
    // Only in the boxes of the factions whose towns can be conquered.
    Ref<Renderer> progressC;
    Ref<TextMesh> title;
    Ref<TextMesh> textFound;
    Ref<TextMesh> textConquered;
};
