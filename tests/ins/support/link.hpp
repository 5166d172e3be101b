/// A TLS channel of ours on loopback, with Python's ssl at the other end.
#pragma once

#include <ins/ins.h>
#include <pb/cxx/scope.hpp>

#include <future>
#include <string>
#include <vector>

namespace test {

/// The file of one of the identities that fixtures/make_identities.sh makes.
std::string identityFile(const std::string& name);

Ref<CryX509Certificate> certificateOf(const std::string& name);
Ref<CryPkeyPrivate> keyOf(const std::string& name);

Ref<CryX509StackOptions> x509Options(CryX509Certificate* certificate, CryPkeyPrivate* key,
                                     const std::vector<std::string>& trusted);
/// With the identity "ours".
Ref<CryX509StackOptions> x509Options(const std::vector<std::string>& trusted);

/// Runs fixtures/peer.py with these arguments; the future gives what it prints.
std::future<std::string> runPeer(std::vector<std::string> arguments);

/// The bytes of a client's first flight.
std::string clientHello();

/// `settings` is the text of the stack's options.
Ref<InsStack> tlsStack(CryX509StackOptions* options, std::string_view settings = "");

/// Expects a server of that DNS name or IP address; an empty text expects none.
Ref<InsPolicy> policyFor(const std::string& host);

enum class Role { server, client };

class Link {
public:
    /// The role is ours; the arguments are those of fixtures/peer.py.
    Link(Role role, InsStack* stack, std::vector<std::string> peerArguments, const std::string& host = "127.0.0.1",
         InMapStack* mapStack = nullptr);

    /// Null if it could not be made.
    InsTlsChannel* channel() const { return channel_; }

    /// Waits for the outcome of the handshake.
    bool turnsActive();

    /// Sends the bytes and receives until as many are back or the channel has ended, driven by alerts alone.
    std::string exchange(std::string_view bytes);

    /// Releases the channel, and gives what the peer has printed.
    std::string close();

private:
    pb::Descriptor peersListener_;
    std::future<std::string> peer_;
    Ref<InsTlsChannel> channel_;
};

}  // namespace test
