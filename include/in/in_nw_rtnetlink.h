/// Changing the addresses of an interface in the kernel.
#pragma once

#include <in/in_address.h>

enum {
    IN___NW_RTNETLINK_ADD = 0,      ///< Fails with EEXIST if the address is there.
    IN___NW_RTNETLINK_REPLACE = 1,  ///< Adds the address, or renews it if it is there.
    IN___NW_RTNETLINK_DELETE = 2,   ///< The prefix length must be the one that the address has.
};

/// Where an exchange stopped short of the kernel's answer.
enum {
    IN___NW_RTNETLINK_STEP_ANSWER = 0,  ///< It did not: the kernel has answered.
    IN___NW_RTNETLINK_STEP_SOCKET = 1,
    IN___NW_RTNETLINK_STEP_BIND = 2,
    IN___NW_RTNETLINK_STEP_GETSOCKNAME = 3,
    IN___NW_RTNETLINK_STEP_ADDRESS_LENGTH = 4,  ///< The bound address has the wrong length.
    IN___NW_RTNETLINK_STEP_ADDRESS_FAMILY = 5,  ///< The bound address is not a netlink address.
    IN___NW_RTNETLINK_STEP_SENDMSG = 6,
    IN___NW_RTNETLINK_STEP_RECVMSG = 7,
    IN___NW_RTNETLINK_STEP_TRUNCATED = 8,  ///< The reply did not fit.
};

/// Sends one request over a socket of its own and waits for the acknowledgement. The result is 0 or an error number,
/// EPROTO for a bound address that is wrong. Both pointers may be null: `failedStep` receives the step, and
/// `wrongValue` the length or family of a wrong bound address.
IN_API int in___NwRtnetlinkModifyAddress(int64_t change, int64_t interfaceIndex, InAddress* addr, int64_t prefixLength,
                                         int64_t* failedStep, int64_t* wrongValue);
