#include <unix/unix.h>

#include <pb/cxx/module.hpp>

#include "poller.hpp"

// The poller serves files for as long as there are any.
PB_DEFINE_MODULE("Pollable Sockets", "0.0", "pb", "", .startup = unix::startPoller, .shutdownWait = unix::stopPoller);
