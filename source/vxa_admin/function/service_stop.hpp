/// A package installation's stop of the service of the product whose package it is.
#pragma once

#include <pb/pb_string.h>
#include <tr/cxx/stream.hpp>

#include <optional>

#include "service/service_steps.hpp"

namespace vxa_admin {

/// What became of the stop of another product's service. No failure here keeps the package from being installed.
struct ServiceStop {
    int64_t state = -1;
    std::optional<bool> stopped;  ///< Only for a service that was started.
    bool killed = false;
};

/// Goes only as far as the job wants it: one that is over may have been stopped while it waited for its turn.
ServiceStop stopService(PbString* name, const GoesOn& goesOn);

void traceServiceStop(const ServiceStop& stop, PbString* name, const tr::Stream& trace);

}  // namespace vxa_admin
