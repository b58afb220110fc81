#pragma once
// An upgrade button's mark: its renderer shows only when the active ship's type allows
// the upgrade. Checked when its object is enabled. A component of the mark's object.
#include "platform/core/Component.h"
#include "state/eUpgrade.h"

template <class T> class TypeBuilder;

class HideWhenBlockedUpgrade : public Component {
public:
    void OnEnable() override;

    eUpgrade upgrade = eUpgrade::none;

    static void Describe(TypeBuilder<HideWhenBlockedUpgrade>& type);
};
