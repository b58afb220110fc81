#pragma once
// A small diagnostic: fetches `url` once with HTTP GET and shows the reply body in the
// text mesh of its object. Not used by the game's own flows.
#include <string>

#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class ConnectionTest : public Component {
public:
    void Start() override;

    std::string url;

    static void Describe(TypeBuilder<ConnectionTest>& type);

private:
    Routine Fetch();
};
