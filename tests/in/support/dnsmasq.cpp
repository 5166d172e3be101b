#include "in/support/dnsmasq.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "support/command.hpp"
#include "support/wait.hpp"

namespace test {
namespace {

constexpr char pidFile[] = "/run/dnsmasq.pid";
constexpr char logFile[] = "/run/dnsmasq.log";

}  // namespace

Dnsmasq::Dnsmasq(const std::vector<std::string>& arguments) {
    std::ofstream("/etc/resolv.conf") << "nameserver 127.0.0.1\noptions timeout:10 attempts:1\n";

    std::vector<std::string> command = {
        "/usr/sbin/dnsmasq",
        "--conf-file=/dev/null",
        "--user=root",
        "--listen-address=127.0.0.1",
        "--bind-interfaces",
        "--no-hosts",
        "--no-resolv",
        "--local=/test/in-addr.arpa/ip6.arpa/",
        "--log-queries",
        std::string("--log-facility=") + logFile,
        std::string("--pid-file=") + pidFile,
    };
    command.insert(command.end(), arguments.begin(), arguments.end());
    outputOf(command);  // Returns once the daemon listens.
    std::ifstream(pidFile) >> pid_;
    PB_ASSERT(pid_ > 0);
}

Dnsmasq::~Dnsmasq() {
    resume();
    kill(pid_, SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return kill(pid_, 0) != 0; }));
    std::remove(pidFile);
    std::remove(logFile);
}

int Dnsmasq::timesAsked(const std::string& type, const std::string& name) const {
    int count = 0;
    std::ifstream log(logFile);
    for (std::string line; std::getline(log, line);) {
        count += line.find("query[" + type + "] " + name + " from") != line.npos;
    }
    return count;
}

void Dnsmasq::pause() const {
    kill(pid_, SIGSTOP);
}

void Dnsmasq::resume() const {
    kill(pid_, SIGCONT);
}

bool Dnsmasq::questionsWaiting() const {
    std::ifstream sockets("/proc/net/udp");
    for (std::string line; std::getline(sockets, line);) {
        // Such as "9926: 0100007F:0035 00000000:0000 07 00000000:00000D00 ...": the bytes to send and to read follow
        // the state, in hexadecimal.
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues;
        fields >> slot >> local >> remote >> state >> queues;
        if (local == "0100007F:0035" && remote == "00000000:0000") {
            return std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16) > 0;
        }
    }
    ADD_FAILURE() << "/proc/net/udp lists no socket of the DNS server";
    return false;
}

}  // namespace test
