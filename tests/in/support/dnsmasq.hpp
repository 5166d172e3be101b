#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

/// A real DNS server on 127.0.0.1, and the sandbox's resolver until the scope ends. It knows only what its arguments
/// tell it:
///
///     const test::Dnsmasq dns({"--host-record=a.test,192.0.2.1", "--srv-host=_sip._udp.test,a.test,5060"});
class Dnsmasq {
public:
    explicit Dnsmasq(const std::vector<std::string>& arguments);
    Dnsmasq(const Dnsmasq&) = delete;
    ~Dnsmasq();

    /// How often it has answered a question, such as ("A", "a.test").
    int timesAsked(const std::string& type, const std::string& name) const;

    /// Questions wait for their answers until `resume`. The system's resolver gives up after 10 seconds.
    void pause() const;
    void resume() const;

    /// Whether questions have reached it and wait for it to read them, as they do while it is paused. Once they do,
    /// the lookup that asked them is in the system's resolver, and nothing can take it back.
    bool questionsWaiting() const;

private:
    pid_t pid_ = 0;
};

}  // namespace test
