#pragma once
// A small master server of our own for tests and local play: the address servers (public
// address replies in the mode of one row of the NAT classification, the join relay of the
// session sockets) and the sessions server (registration, players count, keep-alive,
// unregistration, paged session lists), all on 127.0.0.1 and one thread of its own. It
// speaks the master packets as the session library sends and reads them; what the protocol
// leaves to a server (who sends the second-port and third replies, how a relayed join
// finds its host, the filter's meaning, the page size) is decided here and written down
// next to the code that does it. Owned by the test or by the tool's main.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/MasterPacketType.h"
#include "net/NetSessionInfo.h"

namespace VelmoraMaster {

// How the address servers answer a public-address request, one mode per row of the NAT
// classification the library makes.
enum class NatMode {
    Silent,          // no answer at all: the request times out
    PublicAddress,   // both servers report the peer's own private address: no translation
    Open,            // equal public addresses, the second-port and the third-party replies
    Symmetric,       // the second server sees another public port
    Restricted,      // equal addresses and the second-port reply, no third-party reply
    PortRestricted,  // equal addresses, neither of the two extra replies
};

struct MasterServerOptions {
    NatMode natMode = NatMode::Open;
    // The public IP the address servers report (the translation's outer address); the
    // port reported is the one the request came from.
    std::string natIP = "127.0.0.1";
    // Sessions per list reply; a list asked for more gets the have-more flag.
    int32_t pageSize = 4;
    // The protocol version written into every reply (another value plays a server of
    // another version).
    uint16_t replyVersion = Velmora::masterProtocolVersion;
    uint32_t firstSessionID = 1;
};

class MasterServer {
public:
    // One registered session as the sessions server keeps it.
    struct Session {
        uint32_t id = 0;
        uint32_t key = 0;
        std::string gameID;
        int32_t protocolVersion = 0;
        Velmora::NetSessionInfo info;
        int32_t keepAlives = 0;        // to the sessions server, with this id
        std::string sessionSocket;     // where the session socket's keep-alives come from ("ip:port")
    };
    struct Unregistration {
        uint32_t id = 0;
        bool startingGame = false;
        std::vector<uint32_t> accountIDs;
    };
    struct ListRequest {
        std::string gameID;
        int32_t protocolVersion = 0;
        std::string filter;
        uint8_t natType = 0;
        uint32_t lastID = 0;
        uint8_t maxCount = 0;
    };

    explicit MasterServer(MasterServerOptions options = {});
    ~MasterServer();
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    // Binds its sockets on 127.0.0.1 (port 0: free ones) and starts its thread.
    bool Start(int32_t addressPort = 0, int32_t secondAddressPort = 0, int32_t sessionsPort = 0);
    void Stop();

    int32_t AddressPort() const { return ports[addressSocket]; }
    int32_t SecondAddressPort() const { return ports[secondSocket]; }
    int32_t SessionsPort() const { return ports[sessionsSocket]; }

    void SetNatMode(NatMode mode);
    // A session registered as a host would register it (tests of long lists).
    uint32_t AddSession(const std::string& gameID, int32_t protocolVersion, const Velmora::NetSessionInfo& info);

    std::vector<Session> Sessions() const;
    std::vector<Unregistration> Unregistrations() const;
    std::vector<ListRequest> ListRequests() const;
    // Requests of the type received on any socket.
    int32_t Received(Velmora::MasterPacketType type) const;
    // Join requests relayed to a host, and those whose host was not known.
    int32_t Relayed() const;
    int32_t RelayFailed() const;

private:
    static constexpr int addressSocket = 0;
    static constexpr int secondSocket = 1;
    static constexpr int secondPortSocket = 2;  // sends the second-port replies
    static constexpr int thirdSocket = 3;       // sends the third-party replies
    static constexpr int sessionsSocket = 4;
    static constexpr int socketCount = 5;

    void Run();
    void Handle(int socketIndex, const std::vector<uint8_t>& bytes, const std::string& fromIP, int32_t fromPort);
    void HandleAddress(int socketIndex, Velmora::MasterPacketType type, Velmora::NetByteStream& in,
                       const std::string& fromIP, int32_t fromPort);
    void HandleSessions(Velmora::MasterPacketType type, Velmora::NetByteStream& in, const std::string& fromIP,
                        int32_t fromPort);
    void Reply(int socketIndex, Velmora::MasterPacketType type, const Velmora::NetByteStream& payload,
               const std::string& toIP, int32_t toPort);

    MasterServerOptions options;
    int fds[socketCount] = {-1, -1, -1, -1, -1};
    int32_t ports[socketCount] = {};
    std::thread thread;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;  // guards everything below
    uint32_t nextSessionID;
    std::map<uint32_t, Session> sessions;
    std::vector<Unregistration> unregistrations;
    std::vector<ListRequest> listRequests;
    std::map<uint16_t, int32_t> received;
    int32_t relayed = 0;
    int32_t relayFailed = 0;
};

}  // namespace VelmoraMaster
