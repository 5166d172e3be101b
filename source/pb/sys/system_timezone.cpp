// The time zone that this machine is configured for.
#include <pb/pb_timezone.h>

#include <pb/cxx/lock.hpp>
#include <pb/cxx/scope.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using File = std::unique_ptr<FILE, pb::FreeWith<fclose>>;

constexpr std::string_view blanks = " \t\n";
constexpr size_t maxNameLength = 128;

constinit pb::Lock zoneLock;

File openToRead(const char* path) {
    return File(fopen(path, "re"));
}

/// A whole line, however long, so that the tail of a comment is never taken for a line of its own.
std::optional<std::string> readLine(FILE* file) {
    char* line = nullptr;
    size_t capacity = 0;
    const pb::ScopeExit freeLine([&] { free(line); });
    if (getline(&line, &capacity, file) < 0) {
        return std::nullopt;
    }
    return line;
}

/// The first word, after any blanks before it.
std::string_view firstWord(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    return text.substr(0, text.find_first_of(blanks));
}

/// The first word of the last line that is neither blank nor a comment.
std::string nameInPlainFile(FILE* file) {
    std::string name;
    while (const std::optional line = readLine(file)) {
        const std::string_view word = firstWord(*line);
        if (!word.empty() && !word.starts_with('#')) {
            name = word;
        }
    }
    return name;
}

/// The first word after `assignment` on the first line that begins with it, without quotes.
std::optional<std::string> nameInKeyFile(const char* path, std::string_view assignment) {
    const File file = openToRead(path);
    if (!file) {
        return std::nullopt;
    }
    while (const std::optional line = readLine(file.get())) {
        if (line->starts_with(assignment)) {
            std::string name(firstWord(std::string_view(*line).substr(assignment.size())).substr(0, maxNameLength));
            if (name.empty()) {
                break;
            }
            std::erase(name, '"');
            return name;
        }
    }
    return std::nullopt;
}

std::string nameInLink(const char* path) {
    constexpr std::string_view directory = "/usr/share/zoneinfo/";
    char buffer[PATH_MAX];
    const ssize_t length = readlink(path, buffer, sizeof buffer);
    if (length <= 0 || length == sizeof buffer) {
        return {};
    }
    const std::string target(buffer, static_cast<size_t>(length));
    const size_t start = target.find(directory);
    return start == target.npos ? "" : target.substr(start + directory.size(), maxNameLength);
}

/// `localtime_r` alone would keep the zone that it found first, although the administrator may have chosen another.
void rereadZone() {
    // The C library has a lock of its own, but the thread sanitizer cannot see that one.
    const pb::LockGuard guard(&zoneLock);
    tzset();
}

}  // namespace

PB_NEW(PbString) pb___TimezoneFromTextFiles() {
    if (const File file = openToRead("/etc/timezone")) {
        return pb::string(nameInPlainFile(file.get()));
    }
    if (const std::optional name = nameInKeyFile("/etc/sysconfig/clock", "ZONE=")) {
        return pb::string(*name);
    }
    if (const std::optional name = nameInKeyFile("/etc/TIMEZONE", "TZ=")) {
        return pb::string(*name);
    }
    return nullptr;
}

PB_NEW(PbString) pbTimezone() {
    const Ref name = pb___TimezoneFromTextFiles();
    return name ? name : pb::string(nameInLink("/etc/localtime"));
}

int64_t pbTimezoneUtcOffset() {
    constexpr int64_t secondsPerDay = 86400;
    rereadZone();
    const time_t now = time(nullptr);
    tm local;
    if (now == -1 || !localtime_r(&now, &local) || std::abs(local.tm_gmtoff) > secondsPerDay) {
        return 0;
    }
    return local.tm_gmtoff;
}
