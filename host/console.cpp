#include "console.hpp"

#include <pb/cxx/string.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace host {
namespace {

/// Flushes at once, so that the two streams stay in order and a reader on a pipe sees progress.
bool writeLine(std::FILE* stream, std::string line) {
    line += '\n';
    return std::fwrite(line.data(), 1, line.size(), stream) == line.size() && std::fflush(stream) == 0;
}

bool writeMessage(PbObj*, PbMessage* message) {
    std::FILE* stream = pbMessageLevel(message) >= PB_MESSAGE_LEVEL_WARNING ? stderr : stdout;
    return writeLine(stream, pb::utf8(Ref(pbMessageToString(message))));
}

bool flush(PbObj*) {
    return true;
}

}  // namespace

void reserveStandardStreams() {
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(descriptor, F_GETFD) < 0) {
            open("/dev/null", O_RDWR);  // takes the lowest free descriptor, which is this one
        }
    }
}

ExitStatus printResult(std::string_view text) {
    return writeLine(stdout, std::string(text)) ? ExitStatus::success : ExitStatus::failure;
}

void complain(std::string_view problem) {
    writeLine(stderr, "vornixad-ldr: " + std::string(problem));
}

void printDiagnostic(const PbChar* chars, int64_t length) {
    writeLine(stderr, pb::utf8(pb::string(std::u32string_view(chars, length))));
}

Ref<PbMessageSink> createConsoleSink() {
    return pb___MessageSinkCreate(writeMessage, flush, nullptr);
}

}  // namespace host
