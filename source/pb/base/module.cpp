/*
 * Answers questions about modules from the static record each one points to, and runs a module's
 * personality function if it has one. Dependencies and extensions are stored as one string of
 * names separated by spaces, which is split anew on every query. The queries assert that the
 * record is well formed; pb___ModuleCheckCompatibility tests the same things without asserting and
 * returns false, so it belongs before them for a module not yet known to fit.
 */
#include <pb/pb_module.h>

#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>
#include <cstring>

#include "base/object_database.hpp"

namespace {

constexpr size_t maxNameLength = 32;

// Modules are never freed; reaching this means that a reference was released once too often.
void freeModule(PbObj*) {
    PB_ABORT("module free");
}

int64_t compareModules(PbObj* a, PbObj* b) {
    const int order = std::strcmp(pbModuleFrom(a)->moduleRecord->name, pbModuleFrom(b)->moduleRecord->name);
    // Names identify modules, so only a module compared with itself may come out equal.
    PB_ASSERT_WITH_MESSAGE(order != 0 || a == b, "two modules have the same name", nullptr);
    return pb::compare(order, 0);
}

PB_NEW(PbString) moduleToString(PbObj* module) {
    return pbModuleName(pbModuleFrom(module));
}

constinit PbSort pb___sort_PB_MODULE =
    PB_SORT_DESCRIPTOR(&pb___module, "PB_MODULE", freeModule, compareModules, moduleToString);

const PbModuleRecord& recordOf(PbModule* module) {
    PB_ASSERT(module);
    PB_ASSERT(module->moduleRecord);
    return *module->moduleRecord;
}

Ref<PbVector> splitNames(const char* names) {
    // An empty string means no names and gives an empty vector without a split.
    return *names ? pbStringSplitChar(pb::string(names), U' ', -1) : pbVectorCreate();
}

bool hasName(const Ref<PbVector>& names, PbString* moduleName) {
    PB_ASSERT_AS(pbModuleNameOk(moduleName), "pbModuleNameOk( moduleName )");
    return pbVectorHasObj(names, pb::obj(moduleName), true);
}

// Null fails, while an empty string passes, since it lists no names that could be wrong.
bool namesOk(const char* names) {
    if (!names) {
        return false;
    }
    for (PbString* name : pb::elements<PbString>(splitNames(names))) {
        if (!pbModuleNameOk(name)) {
            return false;
        }
    }
    return true;
}

/// A record may leave out any part of the product's identity, but none that the rest depends on: the release needs
/// the minor number, that the major number, and everything needs the product's name.
bool identityMatches(const PbModuleRecord& record, const PbModuleRecord& own) {
    using Record = PbModuleRecord;
    const bool named = record.productName != nullptr;

    for (const auto text : {&Record::productName, &Record::productFriendlyName, &Record::productBuildTime,
                            &Record::productVendorName, &Record::productCopyright}) {
        // Without a product name, any other text given is already a mismatch.
        if (record.*text && (!named || std::strcmp(record.*text, own.*text) != 0)) {
            return false;
        }
    }

    // Stays true only while every level above was given: a record with major -1 and minor 2 fails
    // at the minor number, even if that number matches.
    bool mayBeGiven = named;
    for (const auto number :
         {&Record::productVersionMajor, &Record::productVersionMinor, &Record::productVersionRelease}) {
        if (record.*number == -1) {
            mayBeGiven = false;
        } else if (!mayBeGiven || record.*number != own.*number) {
            return false;
        }
    }
    return true;
}

}  // namespace

PB_DEFINE_STANDARD_OPERATIONS(PbModule, pbModule, pb___sort_PB_MODULE);

bool pbModuleNameOk(PbString* name) {
    PB_ASSERT(name);
    const auto isLetter = [](PbChar ch) { return ch >= U'a' && ch <= U'z'; };
    const auto isAllowed = [&](PbChar ch) { return isLetter(ch) || (ch >= U'0' && ch <= U'9') || ch == U'_'; };
    const std::u32string_view text = pb::chars(name);
    // The test for an empty text must come first, as front() and back() need a character. net_2 is
    // accepted; 2net, net_ and a__b are not.
    return !text.empty() && text.size() <= maxNameLength && std::ranges::all_of(text, isAllowed) &&
           isLetter(text.front()) && text.back() != U'_' && text.find(U"__") == text.npos;
}

PB_NEW(PbString) pbModuleName(PbModule* module) {
    return pbStringCreateFromCstr(recordOf(module).name, -1);
}

PB_NEW(PbString) pbModuleDescription(PbModule* module) {
    return pbStringCreateFromCstr(recordOf(module).description, -1);
}

PB_NEW(PbModuleVersion) pbModuleVersion(PbModule* module) {
    Ref ver = pbModuleVersionTryCreateFromCstr(recordOf(module).version, -1);
    // A record that passed pb___ModuleCheckCompatibility has a version that parses, so null here
    // is a broken precondition.
    PB_ASSERT(ver);
    return ver;
}

PB_NEW(PbVector) pbModuleDependenciesModuleNamesVector(PbModule* module) {
    PB_ASSERT_AS(recordOf(module).deps, "module->moduleRecord->deps");
    return splitNames(recordOf(module).deps);
}

bool pbModuleHasDependency(PbModule* module, PbString* moduleName) {
    return hasName(pbModuleDependenciesModuleNamesVector(module), moduleName);
}

PB_NEW(PbVector) pbModuleExtensionsModuleNamesVector(PbModule* module) {
    PB_ASSERT_AS(recordOf(module).exts, "module->moduleRecord->exts");
    return splitNames(recordOf(module).exts);
}

bool pbModuleHasExtension(PbModule* module, PbString* moduleName) {
    return hasName(pbModuleExtensionsModuleNamesVector(module), moduleName);
}

bool pbModuleHasPersonality(PbModule* module) {
    PB_ASSERT(module);
    return module->personalityFunc != nullptr;
}

// The caller must make sure with pbModuleHasPersonality that there is a function to run.
// abortSignal is handed on without an assertion, unlike argv and out.
bool pbModuleRunPersonality(PbModule* module, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PB_ASSERT(module);
    PB_ASSERT(module->personalityFunc);
    PB_ASSERT(argv);
    PB_ASSERT(out);
    return module->personalityFunc(argv, out, abortSignal);
}

PB_NEW(PbVector) pbModuleSnapshotSorts(PbModule* module) {
    PB_ASSERT(module);
    // The address of the parameter serves as a list of one module.
    return pb::snapshotSorts({&module, 1});
}

PB_NEW(PbVector) pbModuleSnapshotObjects(PbModule* module) {
    PB_ASSERT(module);
    return pb::snapshotObjects({&module, 1});
}

bool pb___ModuleCheckCompatibility(PbModule* module) {
    PB_ASSERT(module);
    // The sort must still be unset, so this check has to run before the module is given one.
    if (module->obj.type != PB___OBJ_TYPE_MODULE || module->obj.sort || !module->moduleRecord) {
        return false;
    }
    const PbModuleRecord& record = *module->moduleRecord;
    // The order matters: the format is compared before other fields are relied on, and each text
    // is tested for null before it is converted.
    return record.format == PB_MODULE_RECORD_FORMAT && identityMatches(record, recordOf(pbModule())) && record.name &&
           pbModuleNameOk(pb::string(record.name)) && record.description && record.version &&
           Ref(pbModuleVersionTryCreateFromCstr(record.version, -1)) && namesOk(record.deps) && namesOk(record.exts);
}
