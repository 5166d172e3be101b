#include "support/command.hpp"

#include <pb/cxx/scope.hpp>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

namespace test {
namespace {

pid_t spawn(std::vector<std::string>& arguments, pb::Descriptor output) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    pid_t child = -1;
    posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

}  // namespace

std::string outputOf(std::vector<std::string> arguments) {
    int ends[2] = {-1, -1};
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const pb::Descriptor reading(ends[0]);
    const pid_t child = spawn(arguments, pb::Descriptor(ends[1]));

    std::string output;
    char block[4096];
    for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(reading.get(), block, sizeof block))) > 0;) {
        output.append(block, count);
    }
    int status = -1;
    EXPECT_TRUE(child > 0 && TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child && status == 0)
        << testing::PrintToString(arguments) << " failed:\n"
        << output;
    return output;
}

}  // namespace test
