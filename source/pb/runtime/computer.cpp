// What the computer says about itself at start-up.

#include <pb/pb_runtime_info.h>

#include <pb/pb_charset.h>
#include <pb/pb_line_source.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_path_file.h>
#include <pb/cxx/buffer.hpp>
#include <pb/cxx/format.hpp>
#include <pb/cxx/path.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <cpuid.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "base/tokens.hpp"
#include "runtime/components.hpp"

namespace {

constexpr unsigned signatureLeaf = 0x1;
constexpr unsigned frequencyLeaf = 0x16;

Ref<PbString> readHostName() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? pb::string(name) : nullptr;
}

Ref<PbString> readDistribution() {
    for (const char* file : {"/etc/oracle-release", "/etc/redhat-release"}) {
        if (const Ref content = pbPathFileReadBuffer(pb::path(file), -1)) {
            return pb::trimmed(pb::string(pb::byteText(content)));
        }
    }
    return pbStringCreate();
}

Ref<PbString> describeOperatingSystem() {
    Ref<PbString> kernel;
    if (utsname names{}; uname(&names) == 0) {
        kernel = pb::format("%lc, %lc, %lc", names.release, names.version, names.machine);
    }
    const Ref distribution = readDistribution();
    return pbStringLength(distribution) > 0 ? pb::format("%s [%s]", distribution, kernel) : kernel;
}

struct CpuidLeaf {
    explicit CpuidLeaf(unsigned leaf) { __cpuid(leaf, eax, ebx, ecx, edx); }

    unsigned eax, ebx, ecx, edx;
};

Ref<PbString> describeByCpuid(const CpuidLeaf& first) {
    const unsigned vendor[] = {first.ebx, first.edx, first.ecx, 0};
    const unsigned signature = CpuidLeaf(signatureLeaf).eax;
    const unsigned family = (signature >> 8 & 0xF) | (signature >> 20 & 0xFF) << 4;
    const unsigned model = (signature >> 4 & 0xF) | (signature >> 16 & 0xF) << 4;
    return pb::format("%lc, family:%!16i, model:%!16i", reinterpret_cast<const char*>(vendor), family, model);
}

/// The value of the first line of the form "<field>...: <value>", or null.
Ref<PbString> findField(PbVector* lines, std::u32string_view field) {
    for (PbString* line : pb::elements<PbString>(lines)) {
        const std::u32string_view text = pb::chars(line);
        if (const size_t colon = text.find(U": "); text.starts_with(field) && colon != text.npos) {
            return pb::trimmed(pb::string(text.substr(colon + 2)));
        }
    }
    return nullptr;
}

Ref<PbString> describeByProcFile() {
    const Ref source = pbPathFileOpenLineSource(pb::path("/proc/cpuinfo"), PB_CHARSET_ASCII, 0, PB_NLF_FLAGS_ALL);
    const Ref lines = source ? pbLineSourceReadLines(source, -1) : pbVectorCreate();
    const Ref model = findField(lines, U"model name");
    Ref hardware = findField(lines, U"Hardware");
    if (!hardware) {
        return model ? model : pb::string("CPU unknown");
    }
    if (const Ref revision = findField(lines, U"Revision")) {
        hardware = pb::format("%s (%s)", hardware, revision);
    }
    return model ? pb::format("%s / %s", model, hardware) : hardware;
}

Ref<PbString> describeCpu() {
    const CpuidLeaf first(0);
    const unsigned highestLeaf = first.eax;
    Ref text = highestLeaf > 0 ? describeByCpuid(first) : describeByProcFile();
    if (const long cores = sysconf(_SC_NPROCESSORS_ONLN); cores > 0) {
        pbStringAppend(text.slot(), pb::format(", cores:%i", cores));
    }
    if (highestLeaf >= frequencyLeaf) {
        const CpuidLeaf frequencies(frequencyLeaf);
        pbStringAppend(text.slot(), pb::format(", base:%i MHz, max: %i MHz", frequencies.eax, frequencies.ebx));
    }
    return text;
}

struct ComputerName {
    Ref<PbString> text = readHostName();
};

struct ComputerInfo {
    Ref<PbString> operatingSystem = describeOperatingSystem();
    Ref<PbString> cpu = describeCpu();
};

constinit pb::State<ComputerName> computerName;
constinit pb::State<ComputerInfo> computerInfo;

}  // namespace

PB_DEFINE_COMPONENT(pb___RuntimeComputerName, computerName);
PB_DEFINE_COMPONENT(pb___RuntimeComputerInfo, computerInfo);

PB_NEW(PbString) pbRuntimeComputerName() {
    return computerName->text;
}

PB_NEW(PbString) pbRuntimeOperatingSystemInfo() {
    return computerInfo->operatingSystem;
}

PB_NEW(PbString) pbRuntimeCpuInfo() {
    return computerInfo->cpu;
}

bool pbRuntimeHasComputerName() {
    return computerName->text != nullptr;
}

bool pbRuntimeHasOperatingSystemInfo() {
    return computerInfo->operatingSystem != nullptr;
}

bool pbRuntimeHasCpuInfo() {
    return computerInfo->cpu != nullptr;
}
