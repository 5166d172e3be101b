/*
 * Describes the operating systems, hardware kinds and build variants that the runtime knows, and
 * answers questions about them. Three tables hold a name, an identifier and a friendly name for
 * each value, and the conversions read them by index or search them by text. Values are asserted
 * to be in range before they index a table. Questions about families, such as Debian or ARM,
 * compare against a first and a last value, so the order of the constants matters as much as that
 * of the rows.
 */
#include <pb/pb_runtime_target.h>

#include <pb/cxx/names.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "runtime/components.hpp"

namespace {

// One row of a table. The name carries the constant's value, which has to equal the row's
// position: lookups by value use it as the index, and lookups by identifier return it.
struct Target {
    pb::Name name;
    const char* identifier;
    const char* friendlyName;
};

// Each table is indexed by its values.
constexpr Target operatingSystems[] = {
    {PB_NAME(PB_RUNTIME_OS_WINDOWS), "windows", "Windows"},
    {PB_NAME(PB_RUNTIME_OS_DEBIAN_9), "debian9", "Debian 9"},
    {PB_NAME(PB_RUNTIME_OS_DEBIAN_10), "debian10", "Debian 10"},
    {PB_NAME(PB_RUNTIME_OS_DEBIAN_11), "debian11", "Debian 11"},
    {PB_NAME(PB_RUNTIME_OS_DEBIAN_12), "debian12", "Debian 12"},
    {PB_NAME(PB_RUNTIME_OS_DEBIAN_13), "debian13", "Debian 13"},
    {PB_NAME(PB_RUNTIME_OS_UBUNTU_1804), "ubuntu1804", "Ubuntu 18.04"},
    {PB_NAME(PB_RUNTIME_OS_UBUNTU_2004), "ubuntu2004", "Ubuntu 20.04"},
    {PB_NAME(PB_RUNTIME_OS_UBUNTU_2204), "ubuntu2204", "Ubuntu 22.04"},
    {PB_NAME(PB_RUNTIME_OS_UBUNTU_2404), "ubuntu2404", "Ubuntu 24.04"},
    {PB_NAME(PB_RUNTIME_OS_UBUNTU_2604), "ubuntu2604", "Ubuntu 26.04"},
    {PB_NAME(PB_RUNTIME_OS_RHEL_8), "rhel8", "RHEL 8"},
    {PB_NAME(PB_RUNTIME_OS_RHEL_9), "rhel9", "RHEL 9"},
    {PB_NAME(PB_RUNTIME_OS_RHEL_10), "rhel10", "RHEL 10"},
    {PB_NAME(PB_RUNTIME_OS_MACOSX), "macosx", "MacOSX"},
};

constexpr Target hardwareKinds[] = {
    {PB_NAME(PB_RUNTIME_HARDWARE_X32), "x32", "x86 (32 bit)"},
    {PB_NAME(PB_RUNTIME_HARDWARE_X64), "x64", "x86 (64 bit)"},
    {PB_NAME(PB_RUNTIME_HARDWARE_RPI2), "rpi2", "Raspberry Pi 2"},
    {PB_NAME(PB_RUNTIME_HARDWARE_RPI3), "rpi3", "Raspberry Pi 3"},
    {PB_NAME(PB_RUNTIME_HARDWARE_ARMHF), "armhf", "Generic ARM (armhf)"},
    {PB_NAME(PB_RUNTIME_HARDWARE_ARM64), "arm64", "Generic ARM (arm64)"},
    {PB_NAME(PB_RUNTIME_HARDWARE_RISCV64), "riscv64", "Generic RISC-V"},
};

constexpr Target variants[] = {
    {PB_NAME(PB_RUNTIME_VARIANT_RELEASE), "release", "Release"},
    {PB_NAME(PB_RUNTIME_VARIANT_DEBUG), "debug", "Debug"},
    {PB_NAME(PB_RUNTIME_VARIANT_PROFILE), "profile", "Profile"},
    {PB_NAME(PB_RUNTIME_VARIANT_CHECK), "check", "Check"},
};

// Copies the names out of a table at compile time, since an EnumTable is built from names alone.
// The parameter is a reference to the table, so each table gets a column of its own.
template <const auto& targets>
constexpr auto names = [] {
    std::array<pb::Name, std::size(targets)> column{};
    std::ranges::transform(targets, column.begin(), &Target::name);
    return column;
}();

// One instance for each table, initialized at compile time and so ready before any dynamic
// initializer runs.
template <const auto& targets>
constinit pb::EnumTable enumTable{names<targets>};

// Searches the identifier column only and gives -1 if nothing matches: "debian12" gives 4, the
// position of its row, while "Debian 12" gives -1.
int64_t fromIdentifier(std::span<const Target> targets, PbString* identifier) {
    PB_ASSERT(identifier);
    const auto found = std::ranges::find(targets, pb::utf8(identifier), &Target::identifier);
    return found != targets.end() ? found->name.value : -1;
}

// Returns its argument, so that the check can stand inside an index or a call.
int64_t checkedOs(int64_t os) {
    PB_ASSERT_AS(PB_RUNTIME_OS_OK(os), "PB_RUNTIME_OS_OK( os )");
    return os;
}

int64_t checkedHardware(int64_t hardware) {
    PB_ASSERT_AS(PB_RUNTIME_HARDWARE_OK(hardware), "PB_RUNTIME_HARDWARE_OK( hw )");
    return hardware;
}

int64_t checkedVariant(int64_t variant) {
    PB_ASSERT_AS(PB_RUNTIME_VARIANT_OK(variant), "PB_RUNTIME_VARIANT_OK( var )");
    return variant;
}

bool isBetween(int64_t value, int64_t first, int64_t last) {
    return value >= first && value <= last;
}

}  // namespace

// A constant of the build, not something asked of the running machine.
int64_t pbRuntimeOs() {
    return PB_RUNTIME_OS_RHEL_10;
}

int64_t pbRuntimeOsFromString(PbString* text) {
    return enumTable<operatingSystems>.parse(text);
}

PB_NEW(PbString) pbRuntimeOsToString(int64_t os) {
    return enumTable<operatingSystems>.generate(checkedOs(os));
}

int64_t pbRuntimeOsFromIdentifier(PbString* identifier) {
    return fromIdentifier(operatingSystems, identifier);
}

PB_NEW(PbString) pbRuntimeOsToIdentifier(int64_t os) {
    return pb::string(operatingSystems[checkedOs(os)].identifier);
}

PB_NEW(PbString) pbRuntimeOsFriendlyName(int64_t os) {
    return pb::string(operatingSystems[checkedOs(os)].friendlyName);
}

// Hands out the table's own literal without creating a string, so the abort report can use it in a
// signal handler.
const char* pb___RuntimeOsFriendlyNameCstr(int64_t os) {
    return operatingSystems[checkedOs(os)].friendlyName;
}

PB_DEFINE_COMPONENT(pb___RuntimeOs, enumTable<operatingSystems>);

int64_t pbRuntimeHardware() {
    return PB_RUNTIME_HARDWARE_X64;
}

int64_t pbRuntimeHardwareFromString(PbString* text) {
    return enumTable<hardwareKinds>.parse(text);
}

PB_NEW(PbString) pbRuntimeHardwareToString(int64_t hardware) {
    return enumTable<hardwareKinds>.generate(checkedHardware(hardware));
}

int64_t pbRuntimeHardwareFromIdentifier(PbString* identifier) {
    return fromIdentifier(hardwareKinds, identifier);
}

PB_NEW(PbString) pbRuntimeHardwareToIdentifier(int64_t hardware) {
    return pb::string(hardwareKinds[checkedHardware(hardware)].identifier);
}

PB_NEW(PbString) pbRuntimeHardwareFriendlyName(int64_t hardware) {
    return pb::string(hardwareKinds[checkedHardware(hardware)].friendlyName);
}

const char* pb___RuntimeHardwareFriendlyNameCstr(int64_t hardware) {
    return hardwareKinds[checkedHardware(hardware)].friendlyName;
}

PB_DEFINE_COMPONENT(pb___RuntimeHardware, enumTable<hardwareKinds>);

int64_t pbRuntimeVariant() {
    return PB_RUNTIME_VARIANT_RELEASE;
}

int64_t pbRuntimeVariantFromString(PbString* text) {
    return enumTable<variants>.parse(text);
}

PB_NEW(PbString) pbRuntimeVariantToString(int64_t variant) {
    return enumTable<variants>.generate(checkedVariant(variant));
}

int64_t pbRuntimeVariantFromIdentifier(PbString* identifier) {
    return fromIdentifier(variants, identifier);
}

PB_NEW(PbString) pbRuntimeVariantToIdentifier(int64_t variant) {
    return pb::string(variants[checkedVariant(variant)].identifier);
}

PB_NEW(PbString) pbRuntimeVariantFriendlyName(int64_t variant) {
    return pb::string(variants[checkedVariant(variant)].friendlyName);
}

const char* pb___RuntimeVariantFriendlyNameCstr(int64_t variant) {
    return variants[checkedVariant(variant)].friendlyName;
}

PB_DEFINE_COMPONENT(pb___RuntimeVariant, enumTable<variants>);

bool pbRuntimeOsIsWindows(int64_t os) {
    return checkedOs(os) == PB_RUNTIME_OS_WINDOWS;
}

// Whatever is not Windows counts, so MacOSX is a Unix here but not a Linux.
bool pbRuntimeOsIsUnix(int64_t os) {
    return !pbRuntimeOsIsWindows(os);
}

bool pbRuntimeOsIsLinux(int64_t os) {
    return pbRuntimeOsIsDebian(os) || pbRuntimeOsIsRhel(os);
}

bool pbRuntimeOsIsDebian(int64_t os) {
    // Takes in rows 1 to 10, so the Ubuntu releases count as Debian. A new release of either has
    // to lie inside this range to be recognized.
    return isBetween(checkedOs(os), PB_RUNTIME_OS_DEBIAN_9, PB_RUNTIME_OS_UBUNTU_2604);
}

bool pbRuntimeOsIsRhel(int64_t os) {
    return isBetween(checkedOs(os), PB_RUNTIME_OS_RHEL_8, PB_RUNTIME_OS_RHEL_10);
}

bool pbRuntimeOsSupportsHardware(int64_t os, int64_t hardware) {
    // This also asserts that the hardware is in range, ahead of the comparisons below.
    const bool intel = pbRuntimeHardwareIsIntel(hardware);
    switch (checkedOs(os)) {
    case PB_RUNTIME_OS_WINDOWS:
        return intel || hardware == PB_RUNTIME_HARDWARE_ARM64;
    case PB_RUNTIME_OS_DEBIAN_9:
    case PB_RUNTIME_OS_DEBIAN_10:
    case PB_RUNTIME_OS_DEBIAN_11:
        // Every kind but RISC-V, so the Raspberry Pi kinds are accepted as well.
        return hardware != PB_RUNTIME_HARDWARE_RISCV64;
    case PB_RUNTIME_OS_DEBIAN_12:
    case PB_RUNTIME_OS_DEBIAN_13:
        return true;
    case PB_RUNTIME_OS_UBUNTU_1804:
    case PB_RUNTIME_OS_UBUNTU_2004:
        return intel;
    case PB_RUNTIME_OS_UBUNTU_2204:
    case PB_RUNTIME_OS_UBUNTU_2404:
    case PB_RUNTIME_OS_UBUNTU_2604:
        return intel || hardware == PB_RUNTIME_HARDWARE_ARM64 || hardware == PB_RUNTIME_HARDWARE_RISCV64;
    default:
        // RHEL and MacOSX get here. RHEL is accepted with x64 alone, and MacOSX fails the first
        // test, so it supports no hardware at all.
        return pbRuntimeOsIsRhel(os) && hardware == PB_RUNTIME_HARDWARE_X64;
    }
}

PB_NEW(PbString) pbRuntimeOsHardwarePlatformName(int64_t os, int64_t hardware) {
    // Indexed by hardware. The Raspberry Pi kinds share the name of generic armhf, so kind 3 on
    // Debian 12 gives "armhf". The assertion below compares lengths only, so the order has to be
    // kept by hand.
    constexpr const char* platformNames[] = {"i386", "amd64", "armhf", "armhf", "armhf", "arm64", "riscv64"};
    static_assert(std::size(platformNames) == std::size(hardwareKinds));
    // The call checks both arguments before the index is used. Windows and MacOSX give null.
    return pbRuntimeOsHasHardwarePlatformName(os, hardware) ? pb::string(platformNames[hardware]) : nullptr;
}

bool pbRuntimeOsHasHardwarePlatformName(int64_t os, int64_t hardware) {
    // Called for its assertion only, since the answer depends on the OS alone.
    checkedHardware(hardware);
    return pbRuntimeOsIsLinux(os);
}

bool pbRuntimeHardwareIsIntel(int64_t hardware) {
    return isBetween(checkedHardware(hardware), PB_RUNTIME_HARDWARE_X32, PB_RUNTIME_HARDWARE_X64);
}

bool pbRuntimeHardwareIsArm(int64_t hardware) {
    return isBetween(checkedHardware(hardware), PB_RUNTIME_HARDWARE_RPI2, PB_RUNTIME_HARDWARE_ARM64);
}

bool pbRuntimeHardwareIsRiscv(int64_t hardware) {
    return checkedHardware(hardware) == PB_RUNTIME_HARDWARE_RISCV64;
}

bool pbRuntimeHardwareIsLittleEndian(int64_t hardware) {
    // An out-of-range value has to assert even though the answer is the same for each kind.
    checkedHardware(hardware);
    return true;
}

bool pbRuntimeHardwareIsBigEndian(int64_t hardware) {
    return !pbRuntimeHardwareIsLittleEndian(hardware);
}
