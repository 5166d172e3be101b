/*
 * Connects OpenSSL to a TCP channel through a BIO whose callbacks call the channel's receive and
 * send functions. The BIO carries a bare pointer to its channel, while one method table, made with
 * the component, serves all connections.
 */
#include "tcp_bio.hpp"

#include "components.hpp"

namespace {

InTcpChannel* channelOf(BIO* bio) {
    return static_cast<InTcpChannel*>(BIO_get_data(bio));
}

// Turns a count of 0 into -1 with a retry flag, which OpenSSL reports as wanting to read or write.
// Flags from an earlier call are cleared first, or they would outlast a successful one.
int report(BIO* bio, int64_t count, int direction) {
    BIO_clear_retry_flags(bio);
    if (count == 0) {
        BIO_set_flags(bio, direction | BIO_FLAGS_SHOULD_RETRY);
        return -1;
    }
    return static_cast<int>(count);
}

int receive(BIO* bio, char* bytes, int capacity) {
    return report(bio, inTcpChannelReceiveBytes(channelOf(bio), reinterpret_cast<uint8_t*>(bytes), capacity),
                  BIO_FLAGS_READ);
}

int transmit(BIO* bio, const char* bytes, int count) {
    return report(bio, inTcpChannelSendBytes(channelOf(bio), reinterpret_cast<const uint8_t*>(bytes), count),
                  BIO_FLAGS_WRITE);
}

// Nothing is buffered here, so a flush succeeds at once; OpenSSL needs that during the handshake.
long control(BIO*, int command, long, void*) {
    return command == BIO_CTRL_FLUSH;
}

struct Method {
    std::unique_ptr<BIO_METHOD, pb::FreeWith<BIO_meth_free>> table{BIO_meth_new(BIO_TYPE_SOURCE_SINK, "TCP channel")};

    Method() {
        PB_ASSERT(table);
        BIO_meth_set_read(table.get(), receive);
        BIO_meth_set_write(table.get(), transmit);
        BIO_meth_set_ctrl(table.get(), control);
    }
};

constinit pb::State<Method> method;

}  // namespace

PB_DEFINE_COMPONENT(ins___TcpBio, method);

void ins::useChannel(SSL* ssl, InTcpChannel* channel) {
    BIO* bio = BIO_new(method->table.get());
    PB_ASSERT(bio);
    BIO_set_data(bio, channel);
    SSL_set_bio(ssl, bio, bio);
}
