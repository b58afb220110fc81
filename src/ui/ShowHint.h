#pragma once
// Loading hints: the translated hint texts "tHint_0" to "tHint_38" that loading and
// scene-change screens show. GetHintText works without an instance; as a component it
// shows a random hint on the text mesh of its object when created.
#include <string>

#include "platform/core/Component.h"


class ShowHint : public Component {
public:
    static constexpr int maxHintNum = 38;

    // The translation of the highest hint key at or below n that the table holds; empty
    // when there is none.
    static std::string GetHintText(int n);

    void Awake() override;

};
