/// The host's output: UTF-8, a whole line at a time, results on standard output and all else on standard error.
#pragma once

#include <pb/pb_message_sink.h>

#include <string_view>

#include "commands.hpp"

namespace host {

/// Opens /dev/null in place of each standard stream that is closed. Otherwise the next pipe, socket or file would get
/// its descriptor, and with it the output.
void reserveStandardStreams();

/// Prints what a command was asked for. It fails if the text cannot be written.
ExitStatus printResult(std::string_view text);

/// Reports a problem of the host's own, under the program's name.
void complain(std::string_view problem);

/// The runtime's print function.
void printDiagnostic(const PbChar* chars, int64_t length);

/// Sends warnings and errors to standard error, and other messages to standard output.
Ref<PbMessageSink> createConsoleSink();

}  // namespace host
