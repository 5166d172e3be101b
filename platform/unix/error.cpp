/*
 * Turns errno values and getaddrinfo codes into text with the number behind, as in "No such file
 * or directory (2)" for ENOENT.
 */
#include <unix/unix.h>

#include <pb/cxx/format.hpp>

#include <netdb.h>

#include <cerrno>
#include <cstring>

PB_NEW(PbString) unixErrorToString(int errorNumber) {
    char buffer[128];
    return pb::format("%lc (%i)", strerror_r(errorNumber, buffer, sizeof buffer), errorNumber);
}

PB_NEW(PbString) unixErrorErrnoToString() {
    // To be called right after the failure, before another call changes errno.
    return unixErrorToString(errno);
}

PB_NEW(PbString) unixErrorGetaddrinfoToString(int code) {
    return pb::format("%lc (%i)", gai_strerror(code), code);
}
