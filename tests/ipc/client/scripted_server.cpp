/*
 * Plays the server's end of a TCP connection with plain socket calls. The constructor binds and
 * listens, and the connection is accepted only when a test first reads, sends or looks for the
 * close. Until then the kernel holds the client in the backlog. Reads give up after a set time, so
 * a silent client leads to a short result and not to a hang.
 */
#include "scripted_server.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>

#include "support/wait.hpp"

namespace test {

void nameTheServer() {
    std::ofstream("/etc/hosts", std::ios::app) << "127.0.0.1 server.test\n";
}

ScriptedServer::ScriptedServer(const char* address) : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // It limits `accept` too, and the accepted socket inherits it.
    const timeval patience{.tv_sec = patienceMs / 1000, .tv_usec = 0};
    setsockopt(listener_.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    // A fixed and small window, so that a client which writes much to a test that does not read runs out of room.
    const int window = 64 * 1024;
    setsockopt(listener_.get(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);

    // The port stays 0, so bind picks a free one, and getsockname below reads back which it was.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address, &local.sin_addr);
    socklen_t length = sizeof local;
    EXPECT_EQ(bind(listener_.get(), reinterpret_cast<sockaddr*>(&local), length), 0);
    EXPECT_EQ(listen(listener_.get(), 1), 0);
    getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&local), &length);
    port_ = ntohs(local.sin_port);
}

std::string ScriptedServer::receive() {
    const std::string head = read(2);
    // The first byte says how many bytes the length takes, and only 1 is accepted. The cast keeps
    // a length such as 200 from turning negative where char is signed, and then into a huge count.
    return head.size() == 2 && head[0] == 1 ? read(static_cast<uint8_t>(head[1])) : "(no short frame)";
}

void ScriptedServer::send(std::string_view bytes) {
    // Without MSG_NOSIGNAL, a client that has already hung up would end the whole test program
    // with SIGPIPE instead of failing this check.
    EXPECT_EQ(::send(connection(), bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
}

bool ScriptedServer::seesClose() {
    char byte;
    const ssize_t result = recv(connection(), &byte, 1, 0);
    // A client that closes with unread input resets the connection, which counts as a close too. A
    // byte that arrives, or a timeout, gives false.
    return result == 0 || (result < 0 && errno == ECONNRESET);
}

std::string ScriptedServer::frame(std::string_view message) {
    return std::string{'\1', static_cast<char>(message.size())} + std::string(message);
}

int ScriptedServer::connection() {
    if (!connection_) {
        connection_ = pb::Descriptor(accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    }
    return connection_.get();
}

std::string ScriptedServer::read(size_t count) {
    std::string bytes(count, '\0');
    // An error gives -1, which becomes an empty string. After a close or a timeout the string can
    // be shorter than asked, so callers must check its size.
    bytes.resize(std::max<ssize_t>(recv(connection(), bytes.data(), count, MSG_WAITALL), 0));
    return bytes;
}

}  // namespace test
