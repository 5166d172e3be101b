/// What a session's requests that follow its calls may hold while they wait behind them, as it may of others: they
/// would otherwise be without a bound, as those that end or feed what the session holds are never refused by its own.
#pragma once

#include <cstdint>

namespace vxa_admin {

constexpr int64_t maxBehind = 100;
constexpr int64_t maxBytesBehind = 16 * 1024 * 1024;

/// Takes one request of so large a payload out of the allowances of all sessions together, or says that they have no
/// room. The first of each line passes the bounds of its own, whatever its size, but not these.
bool takeBehindOnServer(int64_t payloadLength);
void giveBackBehindOnServer(int64_t requests, int64_t bytes);

}  // namespace vxa_admin
