/// Reading and changing the operating system's files.
#pragma once

#include <pb/cxx/scope.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vxa_admin {

/// The whole file or nothing, never a part of it.
std::optional<std::string> readSystemFile(const char* name);

/// The right to change system files, which one thread on the machine has at a time: a tool may run beside the server.
/// Take it before reading what is to be changed.
///
/// Whatever fails, and whenever the process dies, each file is afterwards the old one or the new one, whole.
class SystemFileEditor {
public:
    /// Waits for its turn. Without the privilege to take one, every change fails.
    SystemFileEditor();

    /// The file keeps its owner and permissions, and a link to it is followed.
    bool replace(const char* name, std::string_view content, mode_t modeIfMissing = 0644) const;
    bool replaceWithLink(const char* name, const char* target) const;

private:
    pb::Descriptor lock_;
};

}  // namespace vxa_admin
