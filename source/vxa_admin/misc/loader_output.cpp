#include "misc/loader_output.hpp"

#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include "base/text.hpp"

namespace vxa_admin::loader {
namespace {

struct Translation {
    std::string_view from;
    const char* to;
};

/// A line of the detailed output, the key that it gives, and the failure when it is missing.
struct DetailedKey {
    std::string_view label;
    const char* key;
    pb::Format<PbString*> missing;
};

constexpr DetailedKey detailedKeys[] = {
    {"productVersion: ", "version", "did not find version for %s"},
    {"osIdentifier: ", "os", "did not find os for %s"},
    {"hardwareIdentifier: ", "cpu", "did not find cpu for %s"},
};

constexpr Translation operatingSystems[] = {
    {"Windows", "windows"},
    {"MacOSX", "macosx"},
    {"Debian 7", "debian7"},
    {"Debian 8", "debian8"},
    {"Debian 9", "debian9"},
    {"Debian 10", "debian10"},
    {"Debian 11", "debian11"},
    {"Debian 12", "debian12"},
    {"Debian 13", "debian13"},
    {"Ubuntu 14.04", "ubuntu1404"},
    {"Ubuntu 16.04", "ubuntu1604"},
    {"Ubuntu 18.04", "ubuntu1804"},
    {"Ubuntu 20.04", "ubuntu2004"},
    {"Ubuntu 22.04", "ubuntu2204"},
    {"Ubuntu 24.04", "ubuntu2404"},
    {"Ubuntu 26.04", "ubuntu2604"},
    {"RHEL 8", "rhel8"},
    {"RHEL 9", "rhel9"},
    {"RHEL 10", "rhel10"},
};

constexpr Translation processors[] = {
    {"x86 (32 bit)", "x32"},          {"x86 (64 bit)", "x64"},        {"Raspberry Pi 2", "rpi2"},
    {"Raspberry Pi 3", "rpi3"},       {"Innovaphone", "innovaphone"}, {"Generic ARM (armhf)", "armhf"},
    {"Generic ARM (arm64)", "arm64"}, {"Generic MIPS", "mips"},       {"Generic RISC-V", "riscv64"},
};

Ref<PbString> identifierOf(std::string_view friendlyName, std::span<const Translation> table) {
    const std::string_view name = trimmed(friendlyName);
    for (const auto& [from, to] : table) {
        if (lowerCase(from) == lowerCase(name)) {
            return pb::string(to);
        }
    }
    return pb::format("unknown (%s)", pb::string(name));
}

Ref<PbStore> parseSimpleLine(std::string_view rest, PbString* productName, const tr::Stream& trace) {
    if (rest.find(pb::utf8(productName)) == rest.npos) {
        trace.failure("could not retrieve product (%s) from stdout", pb::string(rest));
        return nullptr;
    }
    const auto take = [&](char separator, pb::Format<Ref<PbString>> notFound) {
        const std::optional piece = takeUntil(rest, separator);
        if (!piece) {
            trace.failure(notFound, pb::string(rest));
        }
        return piece;
    };
    std::optional<std::string_view> version, os, cpu;
    if (!take('/', "could not find solidus after product (%s)") ||
        !(version = take(' ', "could not find space after solidus (%s)")) ||
        !take(',', "could not find comma after space (%s)") || !(os = take(',', "could not find second comma (%s)")) ||
        !(cpu = take(',', "could not find third comma (%s)"))) {
        return nullptr;
    }
    Ref store = pbStoreCreate();
    pb::put(store, "version", pb::string(*version));
    pb::put(store, "os", identifierOf(*os, operatingSystems));
    pb::put(store, "cpu", identifierOf(*cpu, processors));
    return store;
}

}  // namespace

Ref<PbStore> parseDetailed(std::string_view output, PbString* productName, const tr::Stream& trace) {
    Ref store = pbStoreCreate();
    for (const std::string_view line : linesOf(output)) {
        const auto valueAfter = [=](std::string_view label) {
            const size_t position = line.find(label);
            return position == line.npos ? nullptr : pb::string(trimmed(line.substr(position + label.size())));
        };
        if (const Ref name = valueAfter("productName: "); name && !pbStringEquals(name, productName)) {
            trace.failure("wrong product %s (%s)", name, productName);
            return nullptr;
        }
        for (const auto& [label, key, missing] : detailedKeys) {
            pb::put(store, key, valueAfter(label));
        }
    }
    for (const auto& [label, key, missing] : detailedKeys) {
        if (!pb::readText(store, key)) {
            trace.failure(missing, productName);
            return nullptr;
        }
    }
    return store;
}

Ref<PbStore> parseSimple(std::string_view output, PbString* productName, const tr::Stream& trace) {
    for (const std::string_view line : linesOf(output)) {
        if (Ref store = parseSimpleLine(line, productName, trace)) {
            return store;
        }
    }
    return nullptr;
}

}  // namespace vxa_admin::loader
