#include "misc/hosts_file.hpp"

#include <algorithm>

#include "base/text.hpp"

namespace vxa_admin::hosts {
namespace {

struct Entry {
    std::string_view address;
    std::string_view domain;
    Pieces aliases;
    std::string_view comment;  ///< With its "#".
};

bool isSameName(std::string_view a, std::string_view b) {
    return lowerCase(a) == lowerCase(b);
}

/// What follows "<host>." in the canonical name, if anything does.
std::optional<std::string_view> domainIn(std::string_view canonicalName, std::string_view host) {
    const size_t start = host.size() + 1;
    const bool qualified =
        canonicalName.size() > start && canonicalName.starts_with(host) && canonicalName[host.size()] == '.';
    return qualified ? std::optional(canonicalName.substr(start)) : std::nullopt;
}

std::optional<Entry> entryFor(std::string_view line, std::string_view host) {
    const std::string_view beforeComment = line.substr(0, line.find('#'));
    const Pieces fields = wordsOf(beforeComment);
    if (fields.size() < 3) {
        return std::nullopt;
    }
    const std::optional domain = domainIn(fields[1], host);
    const Pieces aliases = {fields.begin() + 2, fields.end()};
    const auto isHost = [=](std::string_view alias) { return isSameName(alias, host); };
    if (!domain || !std::ranges::any_of(aliases, isHost)) {
        return std::nullopt;
    }
    return Entry{fields[0], *domain, aliases, line.substr(beforeComment.size())};
}

std::string lineOf(const Entry& entry, std::string_view host) {
    std::string line(entry.address);
    line.append("\t").append(host).append(".").append(entry.domain);
    for (const std::string_view alias : entry.aliases) {
        line.append("\t").append(alias);
    }
    if (!entry.comment.empty()) {
        line.append("\t").append(entry.comment);
    }
    return line;
}

}  // namespace

std::optional<std::string_view> domainOf(std::string_view content, std::string_view host) {
    for (const std::string_view line : linesOf(content)) {
        if (const std::optional entry = entryFor(line, host)) {
            return entry->domain;
        }
    }
    return std::nullopt;
}

std::string withHostRenamed(std::string_view content, std::string_view host, std::string_view newHost) {
    const auto isHost = [=](std::string_view alias) { return isSameName(alias, host); };
    std::string edited;
    for (const std::string_view line : linesOf(content)) {
        if (std::optional entry = entryFor(line, host)) {
            std::ranges::replace_if(entry->aliases, isHost, newHost);
            edited += lineOf(*entry, newHost);
        } else {
            edited += line;
        }
        edited += '\n';
    }
    return edited;
}

std::string withDomain(std::string_view content, std::string_view host, std::string_view newDomain) {
    Pieces lines = linesOf(content);
    std::string editedLine;
    for (std::string_view& line : lines) {
        if (const std::optional entry = entryFor(line, host)) {
            editedLine = lineOf({entry->address, newDomain, {host}, {}}, host);
            line = editedLine;
            break;
        }
    }
    return joinLines(lines);
}

}  // namespace vxa_admin::hosts
