#pragma once

#include <pb/pb_module.h>
#include <pb/pb_runtime_flags.h>
#include <trio/trio.h>

#include <string>

namespace host {

/// The runtime, started for as long as this object lives. Declare it before anything that holds an object.
class [[nodiscard]] Runtime {
public:
    explicit Runtime(int64_t flags);
    Runtime(const Runtime&) = delete;
    ~Runtime();

    /// The name must pass `pbModuleNameOk`. If the module cannot be loaded, this says why and gives null.
    Ref<PbModule> load(const std::string& moduleName) const;

    /// Records the trace until the shut-down begins; null is no file. If it cannot, this says why and is false.
    bool traceTo(const char* file);

private:
    Ref<TrioFile> trace_;
};

}  // namespace host
