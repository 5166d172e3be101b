/// The file that a package installation works on.
#pragma once

#include <pb/pb_byte_sink.h>
#include <res/res.h>
#include <pb/cxx/scope.hpp>
#include <tr/cxx/stream.hpp>

#include <memory>
#include <string>
#include <vector>

namespace vxa_admin {

/// Deletes the file with itself, unless told to keep it. A shipped resource goes only once the installation command has
/// run on it, so that a refused or abandoned job cannot take a file away from the product.
///
/// An upload is locked meanwhile. So no other job, of this process or another, can change the file after its signature
/// was checked, and the file that is deleted is never another job's. It is a new file, and is reached only through the
/// descriptors of the file and of the working directory: no name on its path can be swapped after the check.
class PackageFile {
public:
    /// Null for a failure, which goes to the trace.
    static std::unique_ptr<PackageFile> fromResource(ResName* resource, const tr::Stream& trace);
    /// An empty file in the working directory, named like the path's last component. Fails like `fromResource`.
    static std::unique_ptr<PackageFile> forUpload(PbPath* origin, int64_t size, const tr::Stream& trace);

    PackageFile(Ref<PbPath> path, bool isResource) : path_(std::move(path)), isResource_(isResource) {}
    ~PackageFile();

    /// Where the file is. To reach it, an upload has the two below.
    PbPath* path() const { return path_; }
    /// Where this process reads and writes it.
    Ref<PbPath> contentPath() const;
    /// Where a command that has `locks()` as its descriptors from 3 on finds it.
    Ref<PbPath> commandPath() const;
    /// Where a child of this process, before it takes `locks()` as its own descriptors, reaches another file by its
    /// path: one beside an upload through the directory's descriptor, so that no rename above leads the child
    /// elsewhere.
    Ref<PbString> pathForChild(PbString* file) const;
    Ref<PbString> name() const;
    void keep() { kept_ = true; }
    void installationHasRun() { installed_ = true; }

    bool isComplete() const { return missingBytes_ == 0; }
    bool append(PbBuffer* data);

    /// A child that inherits these descriptors, the directory's first, keeps the file protected after this process has
    /// ended.
    std::vector<int> locks() const;

private:
    const Ref<PbPath> path_;
    const bool isResource_;
    bool kept_ = false;
    bool installed_ = false;

    pb::Descriptor directory_;
    std::string entry_;  ///< The file's name in the directory.
    pb::Descriptor file_;
    Ref<PbByteSink> sink_;  ///< After the locks, so that its last flush comes before their end.
    int64_t missingBytes_ = 0;
};

}  // namespace vxa_admin
