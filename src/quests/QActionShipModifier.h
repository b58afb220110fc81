#pragma once
// The common form of the quest actions that change the ships a QAction_CreateShip stored
// under a store id: each frame it changes every live ship of the store and is done once
// no stored ship that it has not changed yet waits in another area. The quest engine also
// calls Execute on ships it re-creates, to replay the modifiers already done. Created by
// QuestsManager through a subclass.
#include <memory>
#include <string>
#include <vector>

#include "quests/QAction.h"

class Manifest;

class QActionShipModifier : public QAction {
public:
    bool Step() override;
    // Applies the change to the ship of the record; nothing for none or a record without
    // a live ship.
    void Execute(const std::shared_ptr<Manifest>& m);

    static inline const std::string param_StoreId = "StoreId";

protected:
    explicit QActionShipModifier(const char* className) : className(className) {}
    // The change itself, for a record whose ship is live.
    virtual void Modify(const std::shared_ptr<Manifest>& m) = 0;

private:
    const char* className;
    // Positions in the store of the items whose ship this action has changed: a ship left
    // behind in another area after its change does not hold the action back.
    std::vector<size_t> changed;
};
