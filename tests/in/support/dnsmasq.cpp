#include "in/support/dnsmasq.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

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

}  // namespace test
