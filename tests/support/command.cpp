/*
 * Starts child programs with their standard output, and if asked their input, on pipes. outputOf
 * reads until the output ends and then collects the exit status. Companion keeps its pipes open
 * and gathers output in a buffer, from which it hands out whole lines. The child's ends of the
 * pipes go by value into the function that starts it.
 */
#include "support/command.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/wait.h>

namespace test {
namespace {

/// Standard input stays the test's own unless another is given.
pid_t spawn(std::vector<std::string>& arguments, pb::Descriptor output, pb::Descriptor input = {}) {
    // The pointers lead into the strings of arguments, which must not change before the program
    // has started.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate stays open in the child, whereas the pipe's own descriptors close when the
    // program starts, as O_CLOEXEC asks.
    posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
    if (input) {
        posix_spawn_file_actions_adddup2(&actions, input.get(), STDIN_FILENO);
    }
    pid_t child = -1;
    posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

/// The reading end first.
std::pair<pb::Descriptor, pb::Descriptor> makePipe() {
    int ends[2] = {-1, -1};
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    return {pb::Descriptor(ends[0]), pb::Descriptor(ends[1])};
}

}  // namespace

std::string outputOf(std::vector<std::string> arguments) {
    auto [reading, writing] = makePipe();
    // The writing end is moved away because the reads below would never reach the end of the
    // output while this process still held it.
    const pid_t child = spawn(arguments, std::move(writing));

    std::string output;
    char block[4096];
    for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(reading.get(), block, sizeof block))) > 0;) {
        output.append(block, count);
    }
    // The wait comes after the reading, since a child that has filled the pipe cannot go on until
    // it is emptied.
    int status = -1;
    EXPECT_TRUE(child > 0 && TEMP_FAILURE_RETRY(waitpid(child, &status, 0)) == child && status == 0)
        << testing::PrintToString(arguments) << " failed:\n"
        << output;
    return output;
}

Companion::Companion(std::vector<std::string> arguments) {
    auto [childInput, input] = makePipe();
    auto [output, childOutput] = makePipe();
    input_ = std::move(input);
    output_ = std::move(output);
    epoll_event readable = {.events = EPOLLIN, .data = {}};
    EXPECT_EQ(epoll_ctl(outputReady_.get(), EPOLL_CTL_ADD, output_.get(), &readable), 0);
    child_ = spawn(arguments, std::move(childOutput), std::move(childInput));
    EXPECT_GT(child_, 0) << testing::PrintToString(arguments) << " did not start";
}

Companion::~Companion() {
    if (child_ > 0) {
        kill(child_, SIGTERM);
        // Without the wait the ended child would remain as a zombie.
        TEMP_FAILURE_RETRY(waitpid(child_, nullptr, 0));
    }
}

void Companion::write(std::string_view text) {
    EXPECT_EQ(TEMP_FAILURE_RETRY(::write(input_.get(), text.data(), text.size())), std::ssize(text));
}

std::optional<std::string> Companion::readLine(std::chrono::steady_clock::time_point deadline) {
    size_t end;
    // What follows the line feed stays for the next call, and so does an unfinished line when the
    // deadline passes.
    while ((end = unread_.find('\n')) == unread_.npos) {
        if (!readMore(deadline)) {
            return std::nullopt;
        }
    }
    std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
}

bool Companion::readMore(std::chrono::steady_clock::time_point deadline) {
    using namespace std::chrono;
    // A negative time would make epoll_wait wait without end, so a deadline already past becomes
    // 0, which returns at once.
    const auto left = std::max(duration_cast<milliseconds>(deadline - steady_clock::now()), 0ms);
    epoll_event ready;
    if (TEMP_FAILURE_RETRY(epoll_wait(outputReady_.get(), &ready, 1, static_cast<int>(left.count()))) != 1) {
        return false;
    }
    char block[4096];
    const ssize_t count = TEMP_FAILURE_RETRY(read(output_.get(), block, sizeof block));
    // A failed read gives -1, which would turn into a huge length.
    unread_.append(block, std::max<ssize_t>(count, 0));
    return count > 0;
}

}  // namespace test
