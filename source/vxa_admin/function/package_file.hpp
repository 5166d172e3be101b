/// The file that a package installation works on.
#pragma once

#include <pb/pb_buffer.h>
#include <res/res.h>
#include <pb/cxx/scope.hpp>
#include <tr/cxx/stream.hpp>

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vxa_admin {

/// Whether work that runs apart from its job is still wanted.
using Wanted = std::function<bool()>;

/// What a shipped resource holds, to be copied into its job's file. A big one takes seconds, so the copy runs apart
/// from the job's process.
class ShippedContent {
public:
    ShippedContent(Ref<PbPath> origin, pb::Descriptor from, off_t size)
        : origin_(std::move(origin)), from_(std::move(from)), size_(size) {}

    /// Where it was found.
    PbPath* origin() const { return origin_; }
    /// Into the file of that descriptor. False if that fails, or once it is no longer wanted, which is asked between
    /// pieces of a few megabytes.
    bool copyInto(int file, const Wanted& wanted) const;

private:
    const Ref<PbPath> origin_;
    const pb::Descriptor from_;
    const off_t size_;  ///< As it was opened.
};

/// Deletes the file with itself, unless told to keep it. A shipped resource goes only once the installation command has
/// run on it, so that a refused or abandoned job cannot take a file away from the product.
///
/// The file is the job's own, in the working directory: an upload, or a copy of the resource, which is opened once and
/// copied from there before anything is checked, since others may be able to change it where it is. The file is locked
/// meanwhile. So no other job, of this process or another, can change it after its signature was checked, and the file
/// that is deleted is never another job's. It is a new file, and is reached only through the descriptors of the file
/// and of the working directory: no name on its path can be swapped after the check.
class PackageFile {
public:
    /// An empty file, named like the resource, with its content to be copied. Null for a failure, which goes to the
    /// trace.
    static std::unique_ptr<PackageFile> fromResource(ResName* resource, const tr::Stream& trace);
    /// An empty file, named like the path's last component. Fails like `fromResource`.
    static std::unique_ptr<PackageFile> forUpload(PbPath* origin, int64_t size, const tr::Stream& trace);

    explicit PackageFile(Ref<PbPath> path) : path_(std::move(path)) {}
    ~PackageFile();

    /// Where the file is. To reach it, there are the two below.
    PbPath* path() const { return path_; }
    /// Where this process reads and writes it.
    Ref<PbPath> contentPath() const;
    /// A descriptor of the content of its own, through which it can be read on after this file is gone.
    pb::Descriptor shareContent() const;
    /// Where a command that has `locks()` as its descriptors from 3 on finds it.
    Ref<PbPath> commandPath() const;
    /// Where a child of this process, before it takes `locks()` as its own descriptors, reaches another file by its
    /// path: one beside the package through the directory's descriptor, so that no rename above leads the child
    /// elsewhere.
    Ref<PbString> pathForChild(PbString* file) const;
    Ref<PbString> name() const;
    void keep() { kept_ = true; }
    void installationHasRun() { installed_ = true; }

    /// A shipped resource's content, once, to be copied into `shareContent()`; null for an upload.
    std::shared_ptr<const ShippedContent> takeShippedContent() { return std::move(shippedContent_); }
    /// Whether the caller is to write no more.
    bool isComplete() const { return missingBytes_ == 0; }
    bool append(PbBuffer* data);

    /// A child that inherits these descriptors, the directory's first, keeps the file protected after this process has
    /// ended.
    std::vector<int> locks() const;

private:
    /// The resource's entry, which is deleted only while it is still the file that was copied.
    struct Shipped {
        pb::Descriptor directory;
        std::string entry;
        dev_t device;
        ino_t inode;

        void remove() const;
    };

    static std::unique_ptr<PackageFile> create(PbPath* origin, const tr::Stream& trace);

    const Ref<PbPath> path_;
    std::optional<Shipped> shipped_;
    std::shared_ptr<const ShippedContent> shippedContent_;
    bool kept_ = false;
    bool installed_ = false;

    pb::Descriptor directory_;
    std::string entry_;  ///< The file's name in the directory.
    pb::Descriptor file_;
    int64_t missingBytes_ = 0;
};

}  // namespace vxa_admin
