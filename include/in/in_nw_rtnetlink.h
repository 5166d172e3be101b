/// Changing the addresses of an interface in the kernel.
#pragma once

#include <in/in_address.h>

enum {
    IN___NW_RTNETLINK_ADD = 0,      ///< Fails with EEXIST if the address is there.
    IN___NW_RTNETLINK_REPLACE = 1,  ///< Adds the address, or renews it if it is there.
    IN___NW_RTNETLINK_DELETE = 2,   ///< The prefix length must be the one that the address has.
};

/// Sends one request over a socket of its own and waits for the acknowledgement. The result is 0 or an error number.
/// `failedStep`, which may be null, becomes "socket()", "bind()", "sendmsg()", "recvmsg()" or "MSG_TRUNC", or null
/// if the kernel has answered.
IN_API int in___NwRtnetlinkModifyAddress(int64_t change, int64_t interfaceIndex, InAddress* addr, int64_t prefixLength,
                                         const char** failedStep);
