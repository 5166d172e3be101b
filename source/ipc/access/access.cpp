/*
 * Holds what a client needs to reach an IPC server, with every field optional, and converts it to
 * and from a PbStore. The two directions share their key names, so a key changed in ipcAccessStore
 * must change in ipcAccessRestore too. Setters assert that a transport, host or port is valid,
 * while restoring writes the fields directly and does its own checking. Changes go through
 * pb::unshare on the caller's reference.
 */
#include <ipc/ipc_access.h>

#include <in/in_dns_idna.h>
#include <in/in_tcp_address.h>
#include <pb/cxx/options.hpp>
#include <pb/cxx/store.hpp>

struct IpcAccess : pb::Object<IpcAccess> {
    Ref<PbString> comment;
    // Empty means not set, which the getter reports as -1; port works the same way.
    std::optional<int64_t> transport;
    Ref<PbString> host;
    Ref<InAddress> address;
    std::optional<int64_t> port;
    Ref<CryX509Certificate> serverCertificate;
    Ref<CryX509Certificate> clientCertificate;
    Ref<CryPkeyPrivate> clientPrivateKey;
};
PB_DEFINE_CLASS(IpcAccess, ipcAccess, IPC_ACCESS);

PB_DEFINE_OPTIONAL(IpcAccess, ipcAccessComment, ipcAccessSetComment, ipcAccessHasComment, ipcAccessDelComment, comment);
// The last argument is the condition that a host has to meet. ipcAccessRestore bypasses this
// setter and so repeats the test.
PB_DEFINE_CHECKED_OPTIONAL(
    IpcAccess,
    ipcAccessHost,
    ipcAccessSetHost,
    ipcAccessHasHost,
    ipcAccessDelHost,
    host,
    inDnsIdnaDomainNameOk(host));
PB_DEFINE_OPTIONAL(IpcAccess, ipcAccessAddress, ipcAccessSetAddress, ipcAccessHasAddress, ipcAccessDelAddress, address);
PB_DEFINE_OPTIONAL(
    IpcAccess,
    ipcAccessServerCertificate,
    ipcAccessSetServerCertificate,
    ipcAccessHasServerCertificate,
    ipcAccessDelServerCertificate,
    serverCertificate);
PB_DEFINE_OPTIONAL(
    IpcAccess,
    ipcAccessClientCertificate,
    ipcAccessSetClientCertificate,
    ipcAccessHasClientCertificate,
    ipcAccessDelClientCertificate,
    clientCertificate);
PB_DEFINE_OPTIONAL(
    IpcAccess,
    ipcAccessClientPrivateKey,
    ipcAccessSetClientPrivateKey,
    ipcAccessHasClientPrivateKey,
    ipcAccessDelClientPrivateKey,
    clientPrivateKey);

PB_DEFINE_CREATE(IpcAccess, ipcAccessCreate, ipcAccessCreateFrom);

PB_NEW(PbStore) ipcAccessStore(IpcAccess* access) {
    PB_ASSERT(access);
    Ref store = pbStoreCreate();
    pb::put(store, "comment", access->comment);
    // Stored as text rather than as a number, and converted only when set, because the optional
    // must not be dereferenced while empty.
    if (access->transport) {
        pb::put(store, "transport", ipcTransportToString(*access->transport));
    }
    pb::put(store, "host", access->host);
    pb::put(store, "address", pb::convert(access->address, inAddressToString));
    pb::put(store, "port", access->port);
    pb::put(store, "serverCertificate", pb::convert(access->serverCertificate, cryX509CertificateStore));
    pb::put(store, "clientCertificate", pb::convert(access->clientCertificate, cryX509CertificateStore));
    // The private key is part of the stored form, so whatever is made from this store has to be
    // kept as confidential as the key.
    pb::put(store, "clientPrivateKey", pb::convert(access->clientPrivateKey, cryPkeyPrivateStore));
    return store;
}

PB_NEW(IpcAccess) ipcAccessRestore(PbStore* store) {
    PB_ASSERT(store);
    Ref access = pb::make<IpcAccess>();
    access->comment = pb::readText(store, "comment");
    access->transport = pb::readEnum(store, "transport", ipcTransportFromString);
    // A name that is not a valid domain name leaves the host unset instead of failing an
    // assertion, and the rest of the record is still restored.
    if (const Ref host = pb::readText(store, "host"); host && inDnsIdnaDomainNameOk(host)) {
        access->host = host;
    }
    access->address = pb::convert(pb::readText(store, "address"), inAddressTryCreateFromString);
    access->port = pb::readInt(store, "port", 1, 65535);
    access->serverCertificate = pb::convert(pb::readStore(store, "serverCertificate"), cryX509CertificateTryRestore);
    access->clientCertificate = pb::convert(pb::readStore(store, "clientCertificate"), cryX509CertificateTryRestore);

    // The second name is tried only when nothing is found under the first, not when the key found
    // there fails to restore. As ipcAccessStore writes only "clientPrivateKey", a record read
    // under the other name is saved under this one.
    const Ref key = pb::readStore(store, "clientPrivateKey");
    access->clientPrivateKey =
        pb::convert(key ? key : pb::readStore(store, "clientRsaPrivateKey"), cryPkeyPrivateTryRestore);
    return access;
}

int64_t ipcAccessTransport(IpcAccess* access) {
    PB_ASSERT(access);
    return access->transport.value_or(-1);
}

bool ipcAccessHasTransport(IpcAccess* access) {
    // Relies on -1 never being a valid transport, as the getter uses it for an empty field.
    return ipcAccessTransport(access) != -1;
}

void ipcAccessSetTransport(IpcAccess** access, int64_t transport) {
    PB_ASSERT_AS(IPC_TRANSPORT_OK(transport), "IPC_TRANSPORT_OK( transport )");
    pb::unshare(access).transport = transport;
}

void ipcAccessDelTransport(IpcAccess** access) {
    // Afterwards the getter returns -1 and ipcAccessStore leaves the key out.
    pb::unshare(access).transport.reset();
}

int64_t ipcAccessPort(IpcAccess* access) {
    PB_ASSERT(access);
    return access->port.value_or(-1);
}

bool ipcAccessHasPort(IpcAccess* access) {
    return ipcAccessPort(access) != -1;
}

void ipcAccessSetPort(IpcAccess** access, int64_t port) {
    PB_ASSERT_AS(IN_TCP_PORT_OK(port), "IN_TCP_PORT_OK( port )");
    pb::unshare(access).port = port;
}

void ipcAccessDelPort(IpcAccess** access) {
    pb::unshare(access).port.reset();
}
