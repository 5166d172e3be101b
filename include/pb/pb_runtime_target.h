/// What a product is built for: an operating system, hardware and a variant. Nothing is detected at run time.
///
/// Each value has a name ("PB_RUNTIME_OS_RHEL_10"), an identifier ("rhel10") and a friendly name ("RHEL 10").
/// The `From` functions give -1 for a text that they do not know; a value that is out of range aborts.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_RUNTIME_OS_WINDOWS,
    PB_RUNTIME_OS_DEBIAN_9,
    PB_RUNTIME_OS_DEBIAN_10,
    PB_RUNTIME_OS_DEBIAN_11,
    PB_RUNTIME_OS_DEBIAN_12,
    PB_RUNTIME_OS_DEBIAN_13,
    PB_RUNTIME_OS_UBUNTU_1804,
    PB_RUNTIME_OS_UBUNTU_2004,
    PB_RUNTIME_OS_UBUNTU_2204,
    PB_RUNTIME_OS_UBUNTU_2404,
    PB_RUNTIME_OS_UBUNTU_2604,
    PB_RUNTIME_OS_RHEL_8,
    PB_RUNTIME_OS_RHEL_9,
    PB_RUNTIME_OS_RHEL_10,
    PB_RUNTIME_OS_MACOSX,
};
#define PB_RUNTIME_OS_OK(os) ((os) >= PB_RUNTIME_OS_WINDOWS && (os) <= PB_RUNTIME_OS_MACOSX)

/// What this library was built for.
PB_API int64_t pbRuntimeOs(void);
PB_API int64_t pbRuntimeOsFromString(PbString* text);
PB_API PB_NEW(PbString) pbRuntimeOsToString(int64_t os);
PB_API int64_t pbRuntimeOsFromIdentifier(PbString* identifier);
PB_API PB_NEW(PbString) pbRuntimeOsToIdentifier(int64_t os);
PB_API PB_NEW(PbString) pbRuntimeOsFriendlyName(int64_t os);
PB_API const char* pb___RuntimeOsFriendlyNameCstr(int64_t os);

PB_API bool pbRuntimeOsIsWindows(int64_t os);
PB_API bool pbRuntimeOsIsUnix(int64_t os);
PB_API bool pbRuntimeOsIsLinux(int64_t os);
/// Ubuntu counts as Debian.
PB_API bool pbRuntimeOsIsDebian(int64_t os);
PB_API bool pbRuntimeOsIsRhel(int64_t os);

/// Whether the product is offered for the combination.
PB_API bool pbRuntimeOsSupportsHardware(int64_t os, int64_t hardware);
/// The architecture as a Linux distribution names it, such as "amd64"; null for other systems.
PB_API PB_NEW(PbString) pbRuntimeOsHardwarePlatformName(int64_t os, int64_t hardware);
PB_API bool pbRuntimeOsHasHardwarePlatformName(int64_t os, int64_t hardware);

enum {
    PB_RUNTIME_HARDWARE_X32,
    PB_RUNTIME_HARDWARE_X64,
    PB_RUNTIME_HARDWARE_RPI2,
    PB_RUNTIME_HARDWARE_RPI3,
    PB_RUNTIME_HARDWARE_ARMHF,
    PB_RUNTIME_HARDWARE_ARM64,
    PB_RUNTIME_HARDWARE_RISCV64,
};
#define PB_RUNTIME_HARDWARE_OK(hw) ((hw) >= PB_RUNTIME_HARDWARE_X32 && (hw) <= PB_RUNTIME_HARDWARE_RISCV64)

/// What this library was built for.
PB_API int64_t pbRuntimeHardware(void);
PB_API int64_t pbRuntimeHardwareFromString(PbString* text);
PB_API PB_NEW(PbString) pbRuntimeHardwareToString(int64_t hardware);
PB_API int64_t pbRuntimeHardwareFromIdentifier(PbString* identifier);
PB_API PB_NEW(PbString) pbRuntimeHardwareToIdentifier(int64_t hardware);
PB_API PB_NEW(PbString) pbRuntimeHardwareFriendlyName(int64_t hardware);
PB_API const char* pb___RuntimeHardwareFriendlyNameCstr(int64_t hardware);

PB_API bool pbRuntimeHardwareIsIntel(int64_t hardware);
PB_API bool pbRuntimeHardwareIsArm(int64_t hardware);
PB_API bool pbRuntimeHardwareIsRiscv(int64_t hardware);
PB_API bool pbRuntimeHardwareIsLittleEndian(int64_t hardware);
PB_API bool pbRuntimeHardwareIsBigEndian(int64_t hardware);

enum {
    PB_RUNTIME_VARIANT_RELEASE,
    PB_RUNTIME_VARIANT_DEBUG,
    PB_RUNTIME_VARIANT_PROFILE,
    PB_RUNTIME_VARIANT_CHECK,
};
#define PB_RUNTIME_VARIANT_OK(var) ((var) >= PB_RUNTIME_VARIANT_RELEASE && (var) <= PB_RUNTIME_VARIANT_CHECK)

/// What this library was built for.
PB_API int64_t pbRuntimeVariant(void);
PB_API int64_t pbRuntimeVariantFromString(PbString* text);
PB_API PB_NEW(PbString) pbRuntimeVariantToString(int64_t variant);
PB_API int64_t pbRuntimeVariantFromIdentifier(PbString* identifier);
PB_API PB_NEW(PbString) pbRuntimeVariantToIdentifier(int64_t variant);
PB_API PB_NEW(PbString) pbRuntimeVariantFriendlyName(int64_t variant);
PB_API const char* pb___RuntimeVariantFriendlyNameCstr(int64_t variant);
