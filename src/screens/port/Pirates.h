#pragma once
// The pirate lords panel: each of the seven lords by name with the place he operates
// from (the location of the area of his number), and his flag. Reads the game state
// only; its lines and flags are set in the screen.
#include <vector>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

class Pirates : public Component {
public:
    // The lords of the panel (its seven lines and flags).
    static constexpr int lordsCount = 7;

    // The area of the lord's home (area i for lord i).
    static int GetPirateLocation(int i) { return i; }
    // Writes the seven lines and shifts the flags' cut-out texture.
    void Fill();
    void OnEnable() override { Fill(); }
    static void Describe(TypeBuilder<Pirates>& type);

    std::vector<Ref<TextMesh>> text;
    std::vector<Ref<Renderer>> flag;
    int32_t state = 0;
};
