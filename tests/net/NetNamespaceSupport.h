#pragma once
// Test helpers for network namespaces: two namespaces joined by a veth pair, and a forked
// child that enters one of them, runs a body and reports text lines. They need the rights
// to make namespaces; a test skips with the reason when they cannot be made.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace NetNamespaceTest {

using Clock = std::chrono::steady_clock;

// Two namespaces joined by a veth pair, 10.231.0.1 and 10.231.0.2, removed at the end.
class NamespacePair {
public:
    NamespacePair() {
        const std::string id = std::to_string(::getpid() % 100000);
        names[0] = "vel" + id + "a";
        names[1] = "vel" + id + "b";
        const std::string link0 = names[0] + "v", link1 = names[1] + "v";
        const std::vector<std::string> steps = {
            "ip netns add " + names[0],
            "ip netns add " + names[1],
            "ip link add " + link0 + " type veth peer name " + link1,
            "ip link set " + link0 + " netns " + names[0],
            "ip link set " + link1 + " netns " + names[1],
            "ip -n " + names[0] + " addr add " + address[0] + "/24 dev " + link0,
            "ip -n " + names[1] + " addr add " + address[1] + "/24 dev " + link1,
            "ip -n " + names[0] + " link set " + link0 + " up",
            "ip -n " + names[1] + " link set " + link1 + " up",
            "ip -n " + names[0] + " link set lo up",
            "ip -n " + names[1] + " link set lo up",
            // Broadcast and multicast leave by the route to everywhere.
            "ip -n " + names[0] + " route add default dev " + link0,
            "ip -n " + names[1] + " route add default dev " + link1,
        };
        for (const auto& step : steps) {
            if (std::system((step + " 2>/dev/null").c_str()) != 0) {
                reason = "cannot make network namespaces here (\"" + step + "\" failed)";
                return;
            }
        }
        ready = true;
    }
    ~NamespacePair() {
        for (const auto& name : names) std::system(("ip netns del " + name + " 2>/dev/null").c_str());
    }
    NamespacePair(const NamespacePair&) = delete;
    NamespacePair& operator=(const NamespacePair&) = delete;

    bool ready = false;
    std::string reason;
    std::string names[2];
    const std::string address[2] = {"10.231.0.1", "10.231.0.2"};
};

// A forked child that enters a namespace, runs a body and reports text lines.
class NamespaceChild {
public:
    NamespaceChild(const std::string& netns, const std::function<void(const std::function<void(const std::string&)>&)>& body) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            const int out = pipeFds[1];
            const int nsFd = ::open(("/run/netns/" + netns).c_str(), O_RDONLY | O_CLOEXEC);
            if (nsFd < 0 || ::setns(nsFd, CLONE_NEWNET) != 0) ::_exit(3);
            body([out](const std::string& line) {
                const std::string text = line + "\n";
                if (::write(out, text.data(), text.size()) < 0) ::_exit(5);
            });
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        in = pipeFds[0];
    }
    ~NamespaceChild() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (in >= 0) ::close(in);
    }
    NamespaceChild(const NamespaceChild&) = delete;
    NamespaceChild& operator=(const NamespaceChild&) = delete;

    // The next line within ms, or none.
    std::optional<std::string> Line(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            if (auto at = buffer.find('\n'); at != std::string::npos) {
                std::string line = buffer.substr(0, at);
                buffer.erase(0, at + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd ready{in, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(in, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

private:
    pid_t pid = -1;
    int in = -1;
    std::string buffer;
};


}  // namespace NetNamespaceTest
