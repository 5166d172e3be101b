#pragma once

#include <pb/pb_runtime.h>
#include <pb/pb_runtime_print.h>
#include <pb/cxx/format.hpp>

namespace pb {

/// Null drops the output. No other thread may be printing.
void setPrintFunc(PbRuntimePrintFunc print);

/// Prints one line on the runtime's console.
template <class... Args>
void print(Format<Args...> lineFormat, Args&&... args) {
    pb___RuntimePrint(format(lineFormat, std::forward<Args>(args)...));
}

}  // namespace pb
