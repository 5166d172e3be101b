/*
 * Checks which directories the runtime derives from HOME, the environment variables of a product
 * and the flags, and which of them it creates at start-up. Tests that change the environment do so
 * before they restart the runtime, and since scoped objects are destroyed in reverse order, the
 * runtime object goes before the environment is put back. Layouts are compared as maps from kind
 * to directory, in which a kind without a path is missing. Some tests change owners and therefore
 * need to run as root.
 */
#include <pb/pb_runtime_paths.h>

#include <pb/cxx/path.hpp>
#include <pb/cxx/store.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "support/abort.hpp"
#include "support/command.hpp"
#include "support/runtime.hpp"

namespace {

using Directories = std::map<int64_t, std::string>;

// Kinds without a path are left out, so comparing two maps also compares which kinds are set.
// Indexing the result with a missing kind gives an empty string.
Directories directoriesOf(const Ref<PbRuntimePaths>& paths) {
    Directories directories;
    for (int64_t kind = 0; PB_RUNTIME_PATH_OK(kind); ++kind) {
        if (const Ref path = pbRuntimePathsPath(paths, kind)) {
            directories[kind] = pb::systemPath(path).value();
        }
    }
    return directories;
}

/// Sets an environment variable, or with null removes it, until the scope ends.
class Variable {
public:
    // The name is kept as a pointer and must outlive the object, since the destructor uses it
    // again. The value is needed only during the call because setenv copies it. The previous value
    // is copied before the change, which may invalidate what getenv returned.
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        set(value);
    }
    ~Variable() { set(previous_ ? previous_->c_str() : nullptr); }

private:
    // A separate function because ASSERT_EQ returns from the function it stands in, which a
    // constructor or destructor does not allow.
    void set(const char* value) const { ASSERT_EQ(value ? setenv(name_, value, true) : unsetenv(name_), 0); }

    const char* name_;
    // Empty if the variable was not set, which differs from set to an empty text: the destructor
    // then removes it again.
    std::optional<std::string> previous_;
};

/// The layout of another product, as the runtime sees it when it starts in the present environment.
Directories siblingLayout(int64_t flags) {
    // A minimal run creates no directories of its own, so asking for a layout leaves the file
    // system as it was.
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_MINIMAL);
    return directoriesOf(pb___RuntimePathsForProduct(flags, pb::string("sibling")));
}

// Gives each test a new, empty directory as HOME. The member home must stay declared before
// homeVariable, because members are initialised in that order and the variable takes its text from
// home.
class RuntimePathsInHome : public testing::Test {
protected:
    // mkdtemp replaces the six X in the buffer it is given, hence the modifiable string. The
    // result points into that buffer and is copied into the returned string before the buffer is
    // destroyed.
    static std::string temporaryDirectory() {
        std::string name = "/tmp/homeXXXXXX";
        return mkdtemp(name.data());
    }

    // The argument after the script becomes $0 in the shell. Leaving out the top directory makes
    // an untouched home give an empty text, and sorting makes the order predictable.
    std::string tree() const { return test::outputOf({"sh", "-c", "cd $0 && find . -mindepth 1 | sort", home}); }

    const std::string home = temporaryDirectory();
    const Variable homeVariable{"HOME", home.c_str()};
};

TEST_F(RuntimePathsInHome, StartUpCreatesTheDataDirectoriesThatAreNotMoved) {
    // The moved trace directory is reported but not created: the tree below has neither
    // "elsewhere" nor a "trace" directory in the standard place.
    const Variable trace("QX_VORNIXAD_TRACE_PATH", (home + "/elsewhere").c_str());
    const test::RestartedRuntime runtime(0);
    EXPECT_EQ(directoriesOf(pbRuntimePaths())[PB_RUNTIME_PATH_DATA_TRACE], home + "/elsewhere/");
    EXPECT_EQ(tree(),
              "./.opt\n"
              "./.opt/drevisk\n"
              "./.opt/drevisk/vornixad\n"
              "./.opt/drevisk/vornixad/abort\n"
              "./.opt/drevisk/vornixad/storage\n"
              "./.opt/drevisk/vornixad/temp\n");
}

/// Someone else was first to put a link where the data directories are to be, to have root create them elsewhere.
TEST_F(RuntimePathsInHome, NothingIsCreatedThroughALinkThatSomeoneElseOwns) {
    // With -h the owner of the link itself changes, not that of its target. The target lies inside
    // home because find does not follow the link: anything created through it would still show up
    // below ./target.
    test::outputOf({"sh", "-ec", "cd $0; mkdir target; ln -s target .opt; chown -h nobody: .opt", home});
    const test::RestartedRuntime runtime(0);
    EXPECT_EQ(tree(), "./.opt\n./target\n");
}

/// As root with another user's HOME, as sudo that keeps it gives: what root created there would belong to root, in a
/// tree that its user could then no longer complete, and a directory that others may write is no place for it either.
TEST_F(RuntimePathsInHome, NothingIsCreatedInADirectoryThatTheReadersWouldRefuse) {
    // Each pair holds the commands that prepare home and the tree expected after start-up, which
    // has only what those commands made.
    const std::vector<std::pair<const char*, const char*>> layouts = {
        {"chown nobody: .", ""},
        {"chmod 775 .", ""},
        {"mkdir -p .opt/drevisk/vornixad; chown -R nobody: .opt", "./.opt\n./.opt/drevisk\n./.opt/drevisk/vornixad\n"},
    };
    for (const auto& [layout, expected] : layouts) {
        SCOPED_TRACE(layout);
        // Owner, mode and .opt are reset each time, or the layout of one round would still be in
        // effect in the next. The -e option stops the script at the first command that fails.
        test::outputOf(
            {"sh", "-ec", std::string("cd $0; rm -rf .opt; chown root:root .; chmod 700 .; ") + layout, home});
        const test::RestartedRuntime runtime(0);
        EXPECT_EQ(tree(), expected);
    }
}

TEST_F(RuntimePathsInHome, NothingIsCreatedForAMinimalRunOrAnotherProduct) {
    const test::RestartedRuntime runtime(PB_RUNTIME_FLAG_MINIMAL);
    // A minimal run has no paths of its own, yet the layout of another product can still be worked
    // out, without creating any of it.
    EXPECT_EQ(directoriesOf(pbRuntimePaths()), Directories());
    EXPECT_EQ(directoriesOf(pb___RuntimePathsForProduct(0, pb::string("sibling")))[PB_RUNTIME_PATH_DATA_TEMP],
              home + "/.opt/drevisk/sibling/temp/");
    EXPECT_EQ(tree(), "");
}

TEST(RuntimePaths, EachVariableMovesItsKindAndWhatIsBelowIt) {
    const Directories standard = {
        {PB_RUNTIME_PATH_INSTALL, "/opt/drevisk/sibling/"},
        {PB_RUNTIME_PATH_PRODUCT, "/opt/drevisk/sibling/"},
        {PB_RUNTIME_PATH_PRODUCT_BIN, "/opt/drevisk/sibling/bin/"},
        {PB_RUNTIME_PATH_PRODUCT_RES, "/opt/drevisk/sibling/res/"},
        {PB_RUNTIME_PATH_DATA, "/var/opt/drevisk/sibling/"},
        {PB_RUNTIME_PATH_DATA_STORAGE, "/var/opt/drevisk/sibling/storage/"},
        {PB_RUNTIME_PATH_DATA_TRACE, "/var/opt/drevisk/sibling/trace/"},
        {PB_RUNTIME_PATH_DATA_ABORT, "/var/opt/drevisk/sibling/abort/"},
        {PB_RUNTIME_PATH_DATA_TEMP, "/var/opt/drevisk/sibling/temp/"},
    };
    // Each case lists only what differs from the standard layout when the variable is "/x". The
    // first belongs to another product and the second names a kind that cannot be moved, so both
    // change nothing. Moving the product takes bin and res along but leaves the install directory
    // where it was.
    const std::pair<const char*, Directories> cases[] = {
        {"QX_VORNIXAD_RES_PATH", {}},
        {"QX_SIBLING_INSTALL_PATH", {}},
        {"QX_SIBLING_PRODUCT_PATH",
         {{PB_RUNTIME_PATH_PRODUCT, "/x/"},
          {PB_RUNTIME_PATH_PRODUCT_BIN, "/x/bin/"},
          {PB_RUNTIME_PATH_PRODUCT_RES, "/x/res/"}}},
        {"QX_SIBLING_BIN_PATH", {{PB_RUNTIME_PATH_PRODUCT_BIN, "/x/"}}},
        {"QX_SIBLING_RES_PATH", {{PB_RUNTIME_PATH_PRODUCT_RES, "/x/"}}},
        {"QX_SIBLING_DATA_PATH",
         {{PB_RUNTIME_PATH_DATA, "/x/"},
          {PB_RUNTIME_PATH_DATA_STORAGE, "/x/storage/"},
          {PB_RUNTIME_PATH_DATA_TRACE, "/x/trace/"},
          {PB_RUNTIME_PATH_DATA_ABORT, "/x/abort/"},
          {PB_RUNTIME_PATH_DATA_TEMP, "/x/temp/"}}},
        {"QX_SIBLING_STORAGE_PATH", {{PB_RUNTIME_PATH_DATA_STORAGE, "/x/"}}},
        {"QX_SIBLING_TRACE_PATH", {{PB_RUNTIME_PATH_DATA_TRACE, "/x/"}}},
        {"QX_SIBLING_ABORT_PATH", {{PB_RUNTIME_PATH_DATA_ABORT, "/x/"}}},
        {"QX_SIBLING_TEMP_PATH", {{PB_RUNTIME_PATH_DATA_TEMP, "/x/"}}},
    };
    // Taken by value, since the map is completed below while the table is constant.
    for (auto [name, expected] : cases) {
        const Variable variable(name, "/x");
        // Inserting does not overwrite keys that are present, so moved directories win. For the
        // bin variable "/x/" stays and the other eight kinds come from the standard layout.
        expected.insert(standard.begin(), standard.end());
        EXPECT_EQ(siblingLayout(PB_RUNTIME_FLAG_SYSTEM), expected) << name;
    }

    // A value that leads above the root is no usable path and counts as if the variable were not
    // set.
    const Variable undecodable("QX_SIBLING_DATA_PATH", "/..");
    EXPECT_EQ(siblingLayout(PB_RUNTIME_FLAG_SYSTEM), standard);
}

TEST(RuntimePaths, CopesWithAnyHome) {
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, ""}, {"", ""}, {"/", "/.opt/drevisk/sibling/temp/"}, {"/tmp/", "/tmp/.opt/drevisk/sibling/temp/"},
        {"/..", ""},
    };
    // An empty expectation means that there is no temp directory: indexing the layout then yields
    // an empty string. A HOME with or without a slash at its end must not lead to a doubled one.
    for (const auto& [home, temp] : cases) {
        const Variable variable("HOME", home);
        EXPECT_EQ(siblingLayout(0)[PB_RUNTIME_PATH_DATA_TEMP], temp) << (home ? home : "unset");
    }
}

TEST(RuntimePaths, WithoutAHomeTheProductHasNoDataDirectories) {
    const Variable home("HOME", nullptr);
    const test::RestartedRuntime runtime(0);
    std::vector<int64_t> kinds;
    // The map is ordered by kind, so the list can be compared in ascending order. What remains
    // does not depend on HOME.
    for (const auto& [kind, directory] : directoriesOf(pbRuntimePaths())) {
        kinds.push_back(kind);
    }
    EXPECT_EQ(kinds, (std::vector<int64_t>{PB_RUNTIME_PATH_INSTALL, PB_RUNTIME_PATH_PRODUCT,
                                           PB_RUNTIME_PATH_PRODUCT_BIN, PB_RUNTIME_PATH_PRODUCT_RES}));
}

TEST(RuntimePaths, RestoresOnlyKindsWithDirectories) {
    const test::RestartedRuntime runtime(0);
    Ref paths = pbRuntimePaths();
    // The deletions may change only this holder; the check below shows that the runtime's own
    // paths still have the data directory.
    pbRuntimePathsDelPath(paths.slot(), PB_RUNTIME_PATH_DATA);
    pbRuntimePathsDelPath(paths.slot(), PB_RUNTIME_PATH_DATA_TEMP);
    EXPECT_TRUE(pbRuntimePathsHasPath(Ref(pbRuntimePaths()), PB_RUNTIME_PATH_DATA));

    Ref store = pbRuntimePathsStore(paths);
    // A key may be the number of a kind or its name. "4" restores the data directory, "/file" is
    // dropped because without a slash at its end it is no directory, and "9" is dropped because it
    // is outside the range. The expected paths therefore gain only the data directory.
    pb::put(store, "4", pb::string("/d/"));
    pb::put(store, "PB_RUNTIME_PATH_DATA_TEMP", pb::string("/file"));
    pb::put(store, "9", pb::string("/d/"));
    pbRuntimePathsSetPath(paths.slot(), PB_RUNTIME_PATH_DATA, pb::path("/d/"));
    EXPECT_EQ(directoriesOf(pbRuntimePathsRestore(store)), directoriesOf(paths));

    // What restoring skips quietly is misuse in a direct call, and aborts.
    EXPECT_ABORT(pbRuntimePathsSetPath(paths.slot(), PB_RUNTIME_PATH_DATA, pb::path("/file")), "pbPathFlags( path )");
    EXPECT_ABORT(pbRuntimePathsHasPath(paths, 9), "PB_RUNTIME_PATH_OK( rtp )");
}

}  // namespace
