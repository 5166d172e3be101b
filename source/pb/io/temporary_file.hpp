/// The file that is to replace another, made in that one's directory.
#pragma once

#include <pb/cxx/scope.hpp>

#include <optional>
#include <string>

namespace pb {

/// Where the file system allows, the file has a name only for the moment of its rename, so that a process that dies
/// rarely leaves it behind; elsewhere it has one from the start. The name marks it as one of these, and it is locked
/// while it is in use: a lock ends with its process, so the next replacement in the directory can tell a leftover.
class TemporaryFile {
public:
    /// The directory's descriptor is borrowed. Only this process's user can open the file.
    static std::optional<TemporaryFile> create(int directory, const std::string& directoryName);

    TemporaryFile(TemporaryFile&& other) noexcept;
    ~TemporaryFile();

    int descriptor() const { return file_.get(); }

    /// Renames it over the entry, which the directory must hold, and makes the change durable.
    bool replace(const std::string& entry);

private:
    TemporaryFile(int directory, Descriptor file, std::string name)
        : directory_(directory), file_(std::move(file)), name_(std::move(name)) {}

    bool giveName();

    int directory_;
    Descriptor file_;
    std::string name_;  ///< Empty while it has none.
};

/// Removes what replacements in the directory left when their processes died, and nothing else.
void removeLeftoverTemporaryFiles(int directory);

}  // namespace pb
