#pragma once
// The start-up of the networking library's platform layer: installs the thread and socket
// factories (threads first). The host calls Initialize once before it creates the facade;
// calling it again only replaces the factories with equal ones.
namespace Velmora {

class VelmoraInitialize {
public:
    static void Initialize();
};

}  // namespace Velmora
