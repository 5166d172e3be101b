/// The server's end of one TCP connection, played byte by byte by the test. Nothing here uses the IPC library.
#pragma once

#include <pb/cxx/scope.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace test {

/// Makes "server.test" a name of 127.0.0.1. "localhost" would not do, as names are looked up fully qualified.
void nameTheServer();

class ScriptedServer {
public:
    /// Listens on a free port of the address.
    explicit ScriptedServer(const char* address = "127.0.0.1");

    int64_t port() const { return port_; }

    /// The next message, which must be shorter than 256 bytes. The first call accepts the connection.
    std::string receive();
    /// Sends bytes as they are, in one write.
    void send(std::string_view bytes);
    /// Whether the client closes the connection without sending more.
    bool seesClose();
    void close() { connection_ = {}; }

    /// A short message with its length in front.
    static std::string frame(std::string_view message);

private:
    int connection();
    std::string read(size_t count);

    pb::Descriptor listener_;
    pb::Descriptor connection_;
    int64_t port_ = 0;
};

}  // namespace test
