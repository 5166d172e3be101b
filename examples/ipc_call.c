// Calls one function of this installation's IPC server, and prints the answer.
//
// usage: ipc-call FUNCTION [KEY=VALUE...]
//
// The values are sent as one store; without any, the payload is empty. An answer that is no store is shown in
// hexadecimal. Every function of the API that gives an object gives a new reference, which the caller releases.

#define _GNU_SOURCE

#include <ipc/ipc.h>
#include <pb/pb.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static bool complain(const char* subject, const char* problem) {
    fprintf(stderr, "ipc-call: %s: %s\n", subject, problem);
    return false;
}

/// Has the runtime load its modules from where this program's libraries are, installed or not.
static void findModules(void) {
    Dl_info library;
    char* directory = dladdr(ipcModule(), &library) ? realpath(library.dli_fname, NULL) : NULL;
    if (directory) {
        strrchr(directory, '/')[1] = '\0';
        setenv("QX_VORNIXAD_BIN_PATH", directory, 1);
        free(directory);
    }
}

static bool addValue(PbStore** values, const char* assignment) {
    const char* equals = strchr(assignment, '=');
    PbString* key = pbStringCreateFromUtf8(assignment, equals ? equals - assignment : 0);
    const bool valid = equals && pbStoreAddressOk(key);
    if (valid) {
        PbString* value = pbStringCreateFromUtf8(equals + 1, -1);
        pbStoreSetValue(values, key, value);
        pbStringRelease(value);
    }
    pbStringRelease(key);
    return valid || complain(assignment, "KEY=VALUE expected");
}

/// A session with the server that the access file describes, or null.
static IpcClientSession* connectToServer(void) {
    IpcAccess* access = ipcAccessLoad();
    if (!access) {
        complain("cannot load the access file", "run 'vornixad-ldr tool ipc initialize' as this user");
        return NULL;
    }
    IpcAccessProbe* probe = ipcAccessProbeCreate(access, NULL);
    PbSignal* ended = pbSignalCreate();
    PbSignalable* signalable = pbSignalableCreateWithSignal(ended);
    ipcAccessProbeEndAddSignalable(probe, signalable);
    pbSignalWait(ended);

    IpcClientSession* session = ipcAccessProbeClientSession(probe);
    if (!session) {
        complain("cannot connect", "is 'vornixad-ldr serve' running?");
    }
    pbSignalableRelease(signalable);
    pbSignalRelease(ended);
    ipcAccessProbeRelease(probe);
    ipcAccessRelease(access);
    return session;
}

static void printAnswer(PbBuffer* answer) {
    PbStore* store = pbStoreLegacyBinaryTryDecodeFromBuffer(answer);
    if (store) {
        PbBuffer* text = pbStoreEncodeHeaderless(store, PB_STORE_ENCODING_HEADERLESS_JSON);
        fwrite(pbBufferBacking(text), 1, (size_t)pbBufferLength(text), stdout);  // it ends with a newline
        pbBufferRelease(text);
        pbStoreRelease(store);
    } else {
        for (int64_t index = 0; index < pbBufferLength(answer); ++index) {
            printf("%02x", pbBufferBacking(answer)[index]);
        }
        putchar('\n');
    }
}

static bool call(IpcClientSession* session, const char* function, PbStore* values) {
    PbBuffer* payload = pbStoreLength(values) > 0 ? pbStoreLegacyBinaryEncodeToBuffer(values) : pbBufferCreate();
    IpcClientRequest* request = ipcClientRequestCreateCstr(session, function, -1, payload, NULL);
    ipc___ClientRequestEndWait(request, NULL);
    PbBuffer* answer = ipcClientRequestResponsePayload(request);
    ipcClientRequestRelease(request);
    pbBufferRelease(payload);

    if (!answer) {
        return complain(function, ipcClientSessionError(session) ? "the connection failed" : "the server refused");
    }
    printAnswer(answer);
    pbBufferRelease(answer);
    return true;
}

static bool run(const char* function, char** assignments) {
    PbString* name = pbStringCreateFromUtf8(function, -1);
    bool succeeded = pbNameCamelCaseOk(name, true) || complain(function, "not a function name");
    pbStringRelease(name);

    PbStore* values = pbStoreCreate();
    while (succeeded && *assignments) {
        succeeded = addValue(&values, *assignments++);
    }
    IpcClientSession* session = succeeded ? connectToServer() : NULL;
    succeeded = session && call(session, function, values);
    if (session) {
        ipcClientSessionRelease(session);
    }
    pbStoreRelease(values);
    return succeeded;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fputs("usage: ipc-call FUNCTION [KEY=VALUE...]\n", stderr);
        return 2;
    }
    findModules();
    pbRuntimeStartup(0, -1, NULL, "ipc-call", NULL, NULL);
    const bool loaded = pbRuntimeTryLoadModulesCstr("ipc", -1) || complain("ipc", "cannot load the module");
    const bool succeeded = loaded && run(argv[1], argv + 2);
    pbRuntimeShutdown();
    return succeeded ? 0 : 1;
}
