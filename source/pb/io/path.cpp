/*
 * Reads and edits the parts of a path: flags, the number up, a vector of component strings and the
 * optional Windows volume and UNC server. Editing functions take the address of the caller's
 * pointer and go through pb::unshare, so that other holders of the path keep their version. The
 * append functions also maintain the directory flag, whereas inserting, replacing or deleting a
 * component leaves it as it was.
 */
#include "io/path.hpp"

#include <pb/pb_string.h>
#include <pb/cxx/options.hpp>

PB_DEFINE_CLASS(PbPath, pbPath, PB_PATH);

PB_DEFINE_CREATE(PbPath, pbPathCreate, pbPathCreateFrom);

int64_t pbPathFlags(PbPath* path) {
    PB_ASSERT(path);
    return path->flags;
}

void pbPathSetFlags(PbPath** path, int64_t flags) {
    pb::unshare(path).flags = pbPathFlagsNormalize(flags);
}

int64_t pbPathUp(PbPath* path) {
    PB_ASSERT(path);
    return path->up;
}

void pbPathSetUp(PbPath** path, int64_t up) {
    PB_ASSERT(up >= 0);
    pb::unshare(path).up = up;
}

PB_NEW(PbVector) pbPathComponentsVector(PbPath* path) {
    PB_ASSERT(path);
    return path->components;
}

void pbPathSetComponentsVector(PbPath** path, PbVector* vec) {
    // pbPathComponentAt treats each element as a string, so nothing else may get into the vector.
    PB_ASSERT_AS(pbVectorContainsOnly(vec, pbStringSort()), "pbVectorContainsOnly( vec, pbStringSort() )");
    pb::unshare(path).components = vec;
}

int64_t pbPathComponentsLength(PbPath* path) {
    PB_ASSERT(path);
    return pbVectorLength(path->components);
}

PB_NEW(PbString) pbPathComponentAt(PbPath* path, int64_t idx) {
    PB_ASSERT(path);
    return pb::as<PbString>(pbVectorObjAt(path->components, idx));
}

void pbPathSetComponentAt(PbPath** path, int64_t idx, PbString* component) {
    // Two levels are involved: the path is unshared first, and then the vector is edited through
    // the slot in that path, where a changed vector can take its place.
    pbVectorSetStringAt(pb::unshare(path).components.slot(), idx, component);
}

void pbPathDelComponentAt(PbPath** path, int64_t idx) {
    pbVectorDelAt(pb::unshare(path).components.slot(), idx);
}

void pbPathPrependComponent(PbPath** path, PbString* component) {
    pbPathInsertComponent(path, 0, component);
}

void pbPathInsertComponent(PbPath** path, int64_t idx, PbString* component) {
    pbVectorInsertString(pb::unshare(path).components.slot(), idx, component);
}

void pbPathAppendComponentDirectory(PbPath** path, PbString* dir) {
    PbPath& self = pb::unshare(path);
    pbVectorAppendString(self.components.slot(), dir);
    // The flag describes the last component, so it is set together with the append; appending a
    // filename clears it again.
    self.flags |= PB_PATH_FLAG_DIRECTORY;
}

void pbPathAppendComponentDirectoryCstr(PbPath** path, const char* cstr, int64_t length) {
    pbPathAppendComponentDirectory(path, Ref(pbStringCreateFromCstr(cstr, length)));
}

void pbPathAppendComponentDirectoryWcstr(PbPath** path, const wchar_t* wcstr, int64_t length) {
    pbPathAppendComponentDirectory(path, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

void pbPathAppendComponentFilename(PbPath** path, PbString* fn) {
    PbPath& self = pb::unshare(path);
    pbVectorAppendString(self.components.slot(), fn);
    self.flags &= ~PB_PATH_FLAG_DIRECTORY;
}

void pbPathAppendComponentFilenameCstr(PbPath** path, const char* cstr, int64_t length) {
    pbPathAppendComponentFilename(path, Ref(pbStringCreateFromCstr(cstr, length)));
}

void pbPathAppendComponentFilenameWcstr(PbPath** path, const wchar_t* wcstr, int64_t length) {
    pbPathAppendComponentFilename(path, Ref(pbStringCreateFromWcstr(wcstr, length)));
}

PbChar pbPathWindowsVolumeDesignator(PbPath* path) {
    PB_ASSERT(path);
    return path->volumeDesignator;
}

bool pbPathHasWindowsVolumeDesignator(PbPath* path) {
    // 0 stands for no designator; the setter accepts only the letters A to Z and a to z, so it
    // cannot store 0.
    return pbPathWindowsVolumeDesignator(path) != 0;
}

void pbPathSetWindowsVolumeDesignator(PbPath** path, PbChar desig) {
    PB_ASSERT_AS(pbPathWindowsVolumeDesignatorOk(desig), "pbPathWindowsVolumeDesignatorOk( desig )");
    pb::unshare(path).volumeDesignator = desig;
}

void pbPathDelWindowsVolumeDesignator(PbPath** path) {
    pb::unshare(path).volumeDesignator = 0;
}

bool pbPathWindowsVolumeDesignatorOk(PbChar desig) {
    return (desig >= U'A' && desig <= U'Z') || (desig >= U'a' && desig <= U'z');
}

PB_DEFINE_OPTIONAL(
    PbPath,
    pbPathWindowsUncServer,
    pbPathSetWindowsUncServer,
    pbPathHasWindowsUncServer,
    pbPathDelWindowsUncServer,
    uncServer);

// Any flag other than the directory one, or an up above 0, bars a path from being appended.
bool pbPathCanAppend(PbPath* path) {
    PB_ASSERT(path);
    return !path->hasAny(~PB_PATH_FLAG_DIRECTORY) && path->up == 0;
}

void pbPathAppend(PbPath** path, PbPath* append) {
    PB_ASSERT_AS(pbPathCanAppend(append), "pbPathCanAppend( append )");
    // Taken before the unshare, because append may be the same object as *path. This reference
    // keeps the original as it was while self changes.
    const Ref tail = append;
    PbPath& self = pb::unshare(path);
    // An empty tail changes no components and must not clear the flag: a directory path stays one.
    // Otherwise the last component now comes from the tail, so the old flag is dropped and the
    // tail's is taken over below.
    if (pbPathComponentsLength(tail) > 0) {
        pbVectorAppend(self.components.slot(), tail->components);
        self.flags &= ~PB_PATH_FLAG_DIRECTORY;
    }
    self.flags |= tail->flags & PB_PATH_FLAG_DIRECTORY;
}

// Appends *path to a reference of its own, so the caller's prepend object stays unchanged. The
// condition of pbPathAppend thus applies to *path and not to prepend. *path is replaced last,
// since the append still reads it.
void pbPathPrepend(PbPath** path, PbPath* prepend) {
    PB_ASSERT(path);
    Ref joined = prepend;
    pbPathAppend(joined.slot(), *path);
    pb::assign(path, joined);
}
