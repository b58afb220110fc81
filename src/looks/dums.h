#pragma once
// Battle drums: while battle sounds are on, plays its clips one after the other in the
// pattern 0, 0, 1, 1, 2, 3, 1, 1 and again; stops when battle sounds are switched off.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
template <class T> class TypeBuilder;

class dums : public Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<dums>& type);

    std::vector<std::shared_ptr<AudioClip>> clip;
    int32_t index = 0;
    Ref<AudioSource> asrc;

    static constexpr std::array<int, 8> sequence{0, 0, 1, 1, 2, 3, 1, 1};

private:
    bool warned_ = false;
};
