/// A path a round trip long, within this host.
#pragma once

#include <pb/cxx/scope.hpp>

#include <chrono>
#include <thread>

namespace test {

/// A network of two addresses, `near` and `far`, whose packets the kernel hands to this object, which gives each back
/// half a round trip later with the two addresses swapped. A socket bound to `near` that connects to `far` thus reaches
/// a listener on `near`, which sees it come from `far`, a round trip away. Only IPv4 passes.
class DelayLine {
public:
    static constexpr char near[] = "10.251.0.1";
    static constexpr char far[] = "10.251.0.2";

    explicit DelayLine(std::chrono::milliseconds roundTrip);
    DelayLine(const DelayLine&) = delete;
    ~DelayLine();

private:
    void relay();

    std::chrono::microseconds delay_;
    pb::Descriptor tun_;
    pb::Descriptor stop_;
    std::thread relay_;
};

}  // namespace test
