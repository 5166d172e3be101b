/// What a local program needs to reach this installation's IPC server; a copy-on-write value whose fields are all
/// optional. With TLS it holds the client's private key, and whoever has that controls the machine.
#pragma once

#include <cry/cry_x509_certificate.h>
#include <in/in_address.h>
#include <ipc/ipc_transport.h>
#include <pb/pb_path.h>

PB_DECLARE_CLASS(IPC_API, IpcAccess, ipcAccess);

IPC_API PB_NEW(IpcAccess) ipcAccessCreate(void);
IPC_API PB_NEW(IpcAccess) ipcAccessCreateFrom(IpcAccess* source);

/// Each key is its field's name in lower camel case.
IPC_API PB_NEW(PbStore) ipcAccessStore(IpcAccess* access);
/// Passes over what is missing or invalid. Without "clientPrivateKey" it reads the older "clientRsaPrivateKey".
IPC_API PB_NEW(IpcAccess) ipcAccessRestore(PbStore* store);

// The access file is "ipc.qxaccess" in a product's data directory.

/// Null when the file is missing, does not decode or is of another type, when someone other than root and this
/// process's user could have changed it, since it says which server to trust, and when they could read it, since it
/// holds the client's key (pb_path_trust.h).
IPC_API PB_NEW(IpcAccess) ipcAccessLoad(void);
IPC_API PB_NEW(IpcAccess) ipcAccessLoadFromFile(PbPath* path);
/// The name must pass `pbRuntimeValidateProductName`.
IPC_API PB_NEW(IpcAccess) ipcAccessLoadForProduct(PbString* productName);
/// The same as ipcAccessLoadFromFile, with the reason when the file cannot be read or is refused.
IPC_API PB_NEW(IpcAccess) ipc___AccessLoadFromFileWithReason(PbPath* path, PbString** optionalReason);

/// The file is replaced atomically, and only its owner ever can read it.
IPC_API bool ipcAccessSave(IpcAccess* access);
IPC_API bool ipcAccessSaveToFile(IpcAccess* access, PbPath* path);

/// Null when the product has no data directory.
IPC_API PB_NEW(PbPath) ipc___AccessFilePath(void);
IPC_API PB_NEW(PbPath) ipc___AccessFilePathForProduct(PbString* productName);

IPC_API PB_NEW(PbString) ipcAccessComment(IpcAccess* access);
IPC_API bool ipcAccessHasComment(IpcAccess* access);
IPC_API void ipcAccessSetComment(IpcAccess** access, PbString* comment);
IPC_API void ipcAccessDelComment(IpcAccess** access);

/// An IPC_TRANSPORT_ value, or -1.
IPC_API int64_t ipcAccessTransport(IpcAccess* access);
IPC_API bool ipcAccessHasTransport(IpcAccess* access);
IPC_API void ipcAccessSetTransport(IpcAccess** access, int64_t transport);
IPC_API void ipcAccessDelTransport(IpcAccess** access);

/// The server's name, which must pass `inDnsIdnaDomainNameOk`.
IPC_API PB_NEW(PbString) ipcAccessHost(IpcAccess* access);
IPC_API bool ipcAccessHasHost(IpcAccess* access);
IPC_API void ipcAccessSetHost(IpcAccess** access, PbString* host);
IPC_API void ipcAccessDelHost(IpcAccess** access);

IPC_API PB_NEW(InAddress) ipcAccessAddress(IpcAccess* access);
IPC_API bool ipcAccessHasAddress(IpcAccess* access);
IPC_API void ipcAccessSetAddress(IpcAccess** access, InAddress* address);
IPC_API void ipcAccessDelAddress(IpcAccess** access);

/// From 1 to 65535, or -1 for the transport's default.
IPC_API int64_t ipcAccessPort(IpcAccess* access);
IPC_API bool ipcAccessHasPort(IpcAccess* access);
IPC_API void ipcAccessSetPort(IpcAccess** access, int64_t port);
IPC_API void ipcAccessDelPort(IpcAccess** access);

/// The one certificate that the client trusts.
IPC_API PB_NEW(CryX509Certificate) ipcAccessServerCertificate(IpcAccess* access);
IPC_API bool ipcAccessHasServerCertificate(IpcAccess* access);
IPC_API void ipcAccessSetServerCertificate(IpcAccess** access, CryX509Certificate* serverCertificate);
IPC_API void ipcAccessDelServerCertificate(IpcAccess** access);

IPC_API PB_NEW(CryX509Certificate) ipcAccessClientCertificate(IpcAccess* access);
IPC_API bool ipcAccessHasClientCertificate(IpcAccess* access);
IPC_API void ipcAccessSetClientCertificate(IpcAccess** access, CryX509Certificate* clientCertificate);
IPC_API void ipcAccessDelClientCertificate(IpcAccess** access);

IPC_API PB_NEW(CryPkeyPrivate) ipcAccessClientPrivateKey(IpcAccess* access);
IPC_API bool ipcAccessHasClientPrivateKey(IpcAccess* access);
IPC_API void ipcAccessSetClientPrivateKey(IpcAccess** access, CryPkeyPrivate* clientPrivateKey);
IPC_API void ipcAccessDelClientPrivateKey(IpcAccess** access);
