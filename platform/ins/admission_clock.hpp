#pragma once

#include <chrono>

namespace ins {

/// The time by which the listeners judge their handshakes: the steady clock's, unless a test holds it.
std::chrono::steady_clock::time_point admissionNow();

}  // namespace ins
