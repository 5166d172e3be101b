#pragma once

#include <ins/ins_stack_options.h>

namespace ins {

/// The name of the X.509 stack, which only a restore sets; null without one.
Ref<PbString> x509StackName(InsStackOptions* options);

}  // namespace ins
