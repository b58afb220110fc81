#pragma once
// One tentacle of the sea monster and its animation player: it plays the monster's named
// moves ("macka1" to "macka3" when it strikes, "macka3" when it rises) by turning its own
// node, a swing that rises from rest and settles back in the move's time.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

template <class T> class TypeBuilder;

class KrakenTentacle : public Component {
public:
    // Starts the named move from its beginning; an unknown name is logged and ignored.
    void Play(const std::string& clip);
    bool IsPlaying() const { return !playing.empty(); }
    // The move played last (kept once it has ended).
    const std::string& LastClip() const { return lastClip; }

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<KrakenTentacle>& type);

    // Swing in degrees about the node's x axis at the height of a move, and its length.
    float swing = 35;
    float duration = 1.6f;

private:
    Quaternion rest = Quaternion::identity;
    std::string playing, lastClip;
    // How much of the swing each move takes, and how many times it lashes.
    float amount = 1, lashes = 1;
    float elapsed = 0;
};
