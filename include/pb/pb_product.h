/// The identity of this build. The loader refuses a module that was built with another.
#pragma once

#define PB_PRODUCT_NAME "vornixad"
#define PB_PRODUCT_FRIENDLY_NAME "vornix administration"
#define PB_PRODUCT_VERSION_MAJOR 4
#define PB_PRODUCT_VERSION_MINOR 14
#define PB_PRODUCT_VERSION_RELEASE 13
#define PB_PRODUCT_BUILD_TIME "UTC 2026-04-15 14:38:56 (Wednesday)"
#define PB_PRODUCT_VENDOR_NAME "Drevisk"
#define PB_PRODUCT_COPYRIGHT "Copyright (c) 2026 Drevisk"

/// The operating system, hardware and variant that the product is built for.
#define PB_PRODUCT_TARGET "RHEL 10, x86 (64 bit), Release"
