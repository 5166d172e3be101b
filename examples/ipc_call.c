// Calls one function of this installation's IPC server, and prints the answer.
//
// usage: ipc-call FUNCTION [KEY=VALUE...]
//
// The values are sent as one store, an empty one if there are none. A function whose name begins with "ipc" is one of
// the server's own, most of which take no payload, so it is sent none unless values are given. An answer that is no
// store is shown in hexadecimal. The exit status is 0 for an answer; 1 for none, for a store whose `success` is false
// and for a malformed argument; and 2 when no function is named. Every function of the API that gives an object gives
// a new reference, which the caller releases.

#define _GNU_SOURCE

#include <ipc/ipc.h>
#include <pb/pb.h>

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char usage[] = "usage: ipc-call FUNCTION [KEY=VALUE...]\n";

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

/// Where the installed service keeps it.
static const char installedAccessFile[] = "/var/opt/drevisk/vornixad/ipc.qxaccess";

/// Where a missing file may be instead: another user's call would only make a second server.
static const char* adviceWhenMissing(const char* file) {
    PbString* name = pbStringCreateFromUtf8(installedAccessFile, -1);
    PbPath* installed = pbPathPlatformTryDecode(name);
    const bool elsewhere = strcmp(file, installedAccessFile) != 0 && pbPathFileExists(installed);
    pbPathRelease(installed);
    pbStringRelease(name);
    return elsewhere ? "the installed server's is in /var/opt/drevisk/vornixad/: run as root with "
                       "QX_VORNIXAD_DATA_PATH=/var/opt/drevisk/vornixad"
                     : "run 'vornixad-ldr tool ipc initialize' as this user";
}

/// The access file, or null after saying which file it is and why it does not load.
static IpcAccess* loadAccess(void) {
    PbPath* path = ipc___AccessFilePath();
    if (!path) {
        complain("cannot load the access file", "there is no data directory; set HOME or QX_VORNIXAD_DATA_PATH");
        return NULL;
    }
    PbString* reason = NULL;
    IpcAccess* access = ipc___AccessLoadFromFileWithReason(path, &reason);
    if (!access) {
        PbString* text = pbPathPlatformTryEncode(path);
        char* file = pbStringConvertToUtf8(text, true, NULL);
        char* why = reason ? pbStringConvertToUtf8(reason, true, NULL) : NULL;
        fprintf(stderr, "ipc-call: cannot load the access file: %s: %s\n", file,
                why ? why : "it is not an access file");
        if (!pbPathFileExists(path)) {
            fprintf(stderr, "ipc-call: %s\n", adviceWhenMissing(file));
        }
        pbMemFree(why);
        pbMemFree(file);
        pbStringRelease(text);
    }
    if (reason) {
        pbStringRelease(reason);
    }
    pbPathRelease(path);
    return access;
}

/// A session with the server that the access file describes, or null.
static IpcClientSession* connectToServer(void) {
    IpcAccess* access = loadAccess();
    if (!access) {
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

/// Prints the answer, and tells whether it reports success: a store does unless its `success` is false.
static bool printAnswer(PbBuffer* answer) {
    PbStore* store = pbStoreLegacyBinaryTryDecodeFromBuffer(answer);
    if (!store) {
        for (int64_t index = 0; index < pbBufferLength(answer); ++index) {
            printf("%02x", pbBufferBacking(answer)[index]);
        }
        putchar('\n');
        return true;
    }
    PbBuffer* text = pbStoreEncodeHeaderless(store, PB_STORE_ENCODING_HEADERLESS_JSON);
    fwrite(pbBufferBacking(text), 1, (size_t)pbBufferLength(text), stdout);  // it ends with a newline
    PbString* success = pbStoreValueCstr(store, "success", -1);
    const bool failed = success && pbStringEqualsCstr(success, "false", -1);
    if (success) {
        pbStringRelease(success);
    }
    pbBufferRelease(text);
    pbStoreRelease(store);
    return !failed;
}

/// The answer to the request, or null if the server answered with an error.
static PbBuffer* request(IpcClientSession* session, const char* function, PbBuffer* payload) {
    IpcClientRequest* request = ipcClientRequestCreateCstr(session, function, -1, payload, NULL);
    ipc___ClientRequestEndWait(request, NULL);
    PbBuffer* answer = ipcClientRequestResponsePayload(request);
    ipcClientRequestRelease(request);
    return answer;
}

/// Whether the server's function table lists the function.
static bool serverHasFunction(IpcClientSession* session, const char* function) {
    PbBuffer* payload = pbBufferCreate();
    PbBuffer* answer = request(session, "ipcFunctionTable", payload);
    pbBufferRelease(payload);
    if (!answer) {
        return true;  // without a table, assume the function is there and say no more than that it refused
    }
    PbDecoder* decoder = pbDecoderCreate(answer);
    PbVector* names = NULL;
    PbString* name = pbStringCreateFromUtf8(function, -1);
    const bool listed =
        !pbDecoderTryDecodeStringVector(decoder, &names) || pbVectorIndexOfObj(names, pbStringObj(name), true) >= 0;
    pbStringRelease(name);
    if (names) {
        pbVectorRelease(names);
    }
    pbDecoderRelease(decoder);
    pbBufferRelease(answer);
    return listed;
}

static bool call(IpcClientSession* session, const char* function, PbStore* values) {
    const bool takesNoPayload = pbStoreLength(values) == 0 && strncmp(function, "ipc", 3) == 0;
    PbBuffer* payload = takesNoPayload ? pbBufferCreate() : pbStoreLegacyBinaryEncodeToBuffer(values);
    PbBuffer* answer = request(session, function, payload);
    pbBufferRelease(payload);

    if (!answer) {
        if (ipcClientSessionError(session)) {
            return complain(function, "the connection failed");
        }
        return complain(
            function, serverHasFunction(session, function) ? "the server refused" : "the server has no such function");
    }
    const bool succeeded = printAnswer(answer);
    pbBufferRelease(answer);
    return succeeded;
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
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(usage, stdout);
        return 0;
    }
    if (argc < 2) {
        fputs(usage, stderr);
        return 2;
    }
    findModules();
    pbRuntimeStartup(0, -1, NULL, "ipc-call", NULL, NULL);
    const bool loaded = pbRuntimeTryLoadModulesCstr("ipc", -1) || complain("ipc", "cannot load the module");
    const bool succeeded = loaded && run(argv[1], argv + 2);
    pbRuntimeShutdown();
    return succeeded ? 0 : 1;
}
