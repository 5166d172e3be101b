// The IPC function with which a client checks for space before an upload.

#include <pb/pb_path.h>
#include <pb/pb_runtime_paths.h>
#include <pb/pb_stat_filesystem.h>
#include <ipc/cxx/functions.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/store.hpp>

#include <array>
#include <charconv>

#include "base/components.hpp"
#include "base/text.hpp"
#include "base/waiting_calls.hpp"
#include "execute/command.hpp"

using namespace vxa_admin;

namespace {

using Counts = std::array<uint64_t, 3>;

/// The fundamental block size and the counts of all blocks and of free ones, as the command prints them; none where it
/// printed anything else, as it prints nothing on a failure.
std::optional<Counts> countsIn(std::string_view output) {
    const Pieces lines = linesOf(output);
    const Pieces words = lines.size() == 1 ? wordsOf(lines[0]) : Pieces();
    Counts counts{};
    if (words.size() != counts.size()) {
        return std::nullopt;
    }
    for (size_t index = 0; index < counts.size(); ++index) {
        const char* end = words[index].data() + words[index].size();
        const auto [stop, error] = std::from_chars(words[index].data(), end, counts[index]);
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
    }
    return counts;
}

/// A file system that does not answer holds whoever asks it in the kernel, where no signal but a fatal one reaches it.
/// So a command asks, which the module's stop lets go of as it does every command that still runs: a thread of ours
/// would hold the stop for as long as the file system holds it.
Ref<PbStatFilesystem> statFilesystem(PbPath* path) {
    const Ref name = pbPathPlatformTryEncode(path);
    const std::optional output =
        name ? outputOf(pb::format("exec stat -f -c %lc -- %s 2>/dev/null", "'%S %b %f'", shellQuoted(name)))
             : std::nullopt;
    const std::optional counts = output ? countsIn(*output) : std::nullopt;
    if (!counts) {
        return nullptr;
    }
    const auto [blockSize, blocks, freeBlocks] = *counts;
    // A count past the signed range is no count, even where the product is 0.
    const auto isCount = [](uint64_t count) { return count <= uint64_t{PB_INT_MAX}; };
    if (!isCount(blockSize) || !isCount(blocks) || !isCount(freeBlocks)) {
        return nullptr;
    }
    int64_t size = 0;
    int64_t availableSize = 0;
    if (__builtin_mul_overflow(blockSize, blocks, &size) ||
        __builtin_mul_overflow(blockSize, freeBlocks, &availableSize)) {
        return nullptr;
    }
    return pbStatFilesystemCreate(size, availableSize);
}

/// Without a valid path, it is the data directory that is measured.
Ref<PbStore> measure(Ref<PbString> pathText) {
    Ref path = pb::convert(pathText, pbPathTryDecode);
    if (!path) {
        path = pbRuntimePathsPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA);
        pathText = pb::convert(path, pbPathTryEncode);
    }
    const Ref status = path ? statFilesystem(path) : nullptr;
    if (!pathText || !status || pbStatFilesystemSize(status) < 0) {
        return nullptr;
    }
    Ref stats = pbStoreCreate();
    pb::put(stats, "path", pathText);
    pb::put(stats, "total", pbStatFilesystemSize(status));
    pb::put(stats, "free", pbStatFilesystemAvailableSize(status));
    return stats;
}

void vxaAdmin___FileSystemStats(PbObj*, IpcServerRequest* request) {
    const Ref arguments = ipc::payloadStore(request);
    if (const Ref stats = arguments ? measure(pb::readText(arguments, "path")) : nullptr) {
        ipc::respond(request, stats);
    } else {
        ipcServerRequestRespond(request, false, nullptr);
    }
}

constexpr ipc::Function functions[] = {{"vxaAdminFileSystemStats", mayWait<vxaAdmin___FileSystemStats>}};
constinit ipc::FunctionSet registered{functions};

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___FileSystemStatsIpc, registered);
