#include "base/bounds_behind_calls.hpp"

#include <pb/cxx/allowance.hpp>

namespace vxa_admin {
namespace {

/// These requests are counted among the server's held ones as well, even past its bounds: at half of its bytes they
/// leave the other half to every session's other requests. The count is the server's.
constexpr int64_t maxBehindOnServer = 10'000;
constexpr int64_t maxBytesBehindOnServer = 32 * 1024 * 1024;

constinit pb::Allowance behindOnServer{maxBehindOnServer};
constinit pb::Allowance bytesBehindOnServer{maxBytesBehindOnServer};

}  // namespace

bool takeBehindOnServer(int64_t payloadLength) {
    if (!behindOnServer.tryTake(1)) {
        return false;
    }
    if (!bytesBehindOnServer.tryTake(payloadLength)) {
        behindOnServer.giveBack(1);
        return false;
    }
    return true;
}

void giveBackBehindOnServer(int64_t requests, int64_t bytes) {
    behindOnServer.giveBack(requests);
    bytesBehindOnServer.giveBack(bytes);
}

}  // namespace vxa_admin
