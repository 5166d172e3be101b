/// Non-blocking sockets whose readiness wakes processes, and the texts of the system's errors.
#pragma once

#include <pb/pb_alertable.h>
#include <pb/pb_signalable.h>

#include <sys/socket.h>

#define UNIX_API PB_EXPORT

UNIX_API PbModule* unixModule(void);

UNIX_API PB_NEW(PbString) unixErrorToString(int errorNumber);
UNIX_API PB_NEW(PbString) unixErrorErrnoToString(void);
UNIX_API PB_NEW(PbString) unixErrorGetaddrinfoToString(int code);

PB_DECLARE_CLASS(UNIX_API, UnixFile, unixFile);

#define UNIX_FILE_DESCRIPTOR_INVALID (-1)
#define UNIX_FILE_DESCRIPTOR_OK(descriptor) ((descriptor) >= 0)

/// The kinds of socket. Their bits name the operations that a file allows.
enum {
    UNIX_FILE_FLAG_SOCKET = 0x3,
    UNIX_FILE_FLAG_ACCEPT = 0x4,
    UNIX_FILE_FLAG_RECV = 0x20,
    UNIX_FILE_FLAG_RECVFROM = 0x40,
    UNIX_FILE_FLAG_SEND = 0x80,
    UNIX_FILE_FLAG_SENDTO = 0x100,

    UNIX_FILE_FLAGS_LISTENER = UNIX_FILE_FLAG_SOCKET | UNIX_FILE_FLAG_ACCEPT,
    UNIX_FILE_FLAGS_STREAM = UNIX_FILE_FLAG_SOCKET | UNIX_FILE_FLAG_RECV | UNIX_FILE_FLAG_SEND,
    UNIX_FILE_FLAGS_DATAGRAM_RECEIVER = UNIX_FILE_FLAG_SOCKET | UNIX_FILE_FLAG_RECVFROM,
    UNIX_FILE_FLAGS_DATAGRAM = UNIX_FILE_FLAGS_DATAGRAM_RECEIVER | UNIX_FILE_FLAG_SENDTO,
};

/// Takes the socket over, after `connect` or `listen` was called on it, and makes it non-blocking and close-on-exec.
UNIX_API PB_NEW(UnixFile) unixFileCreate(int descriptor, int64_t flags);
/// For options and `shutdown`. Data must go through the functions below, which keep track of readiness.
UNIX_API int unixFileDescriptor(UnixFile* file);

/// These two ask the socket now, and leave SO_ERROR to be read.
UNIX_API bool unixFilePollError(UnixFile* file);
UNIX_API bool unixFilePollWrite(UnixFile* file);

/// A registration fires once, and at once if the file is ready. An error or a hang-up wakes readers and writers.
/// Readiness is a hint: the operation may still fail with EAGAIN.
UNIX_API void unixFilePollErrorAddSignalable(UnixFile* file, PbSignalable* signalable);
UNIX_API void unixFilePollErrorDelSignalable(UnixFile* file, PbSignalable* signalable);
UNIX_API void unixFilePollReadAddAlertable(UnixFile* file, PbAlertable* alertable);
UNIX_API void unixFilePollReadDelAlertable(UnixFile* file, PbAlertable* alertable);
UNIX_API void unixFilePollWriteAddAlertable(UnixFile* file, PbAlertable* alertable);
UNIX_API void unixFilePollWriteDelAlertable(UnixFile* file, PbAlertable* alertable);

/// One system call each, which never blocks or raises SIGPIPE. On false the count is 0 and the error number (which may
/// be null) says why, EAGAIN for "not now". True with nothing received is the end of a stream.
UNIX_API bool unixFileSend(UnixFile* file, const uint8_t* bytes, int64_t count, int64_t* sent, int* errorNumber);
UNIX_API bool unixFileRecv(UnixFile* file, uint8_t* bytes, int64_t count, int64_t* received, int* errorNumber);
UNIX_API bool unixFileSendto(UnixFile* file, const uint8_t* bytes, int64_t count, int64_t* sent,
                             const struct sockaddr* address, socklen_t addressLength, int* errorNumber);
UNIX_API bool unixFileRecvfrom(UnixFile* file, uint8_t* bytes, int64_t count, int64_t* received,
                               struct sockaddr* address, socklen_t* addressLength, int* errorNumber);

/// Gives a non-blocking, close-on-exec socket. When the process is out of descriptors or memory, the listener turns
/// readable again only after a pause.
UNIX_API bool unixFileAccept(UnixFile* file, int* descriptor, int* errorNumber);
