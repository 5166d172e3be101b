// The Unix and Windows text forms of paths.

#include <pb/pb_path.h>

#include <pb/cxx/string.hpp>
#include <pb/cxx/vector.hpp>

#include <algorithm>

#include "io/path.hpp"

namespace {

using namespace std::string_view_literals;

constexpr int64_t windowsFlags = PB_PATH_FLAG_WINDOWS_VOLUME | PB_PATH_FLAG_WINDOWS_UNC;
// A drive alone does not root a path: C:a is relative to the drive's current directory.
constexpr int64_t rootedFlags = PB_PATH_FLAG_FSROOT | PB_PATH_FLAG_WINDOWS_UNC;

struct Grammar {
    std::u32string_view separators;
    std::u32string_view reserved;  ///< The characters that no name may have.

    bool isName(std::u32string_view text) const {
        return !text.empty() && text != U"." && text != U".." && text.find_first_of(reserved) == text.npos;
    }

    // Steps up are refused where nothing lies above, so /../a is invalid while ../a and C:..\a are
    // not.
    bool allowsParts(const PbPath& path) const {
        for (PbString* component : pb::elements<PbString>(path.components)) {
            if (!isName(pb::chars(component))) {
                return false;
            }
        }
        return path.up == 0 || !path.hasAny(rootedFlags);
    }
};

// The sv suffix keeps the NUL in the set; a view made from the bare literal would end before it.
constexpr Grammar unixGrammar{U"/", U"/\0"sv};
// Both slashes separate when Windows text is read, but only the backslash is written.
constexpr Grammar windowsGrammar{U"\\/", U"\\/\"*:<>?|\0"sv};

/// The drive or the server.
std::u32string encodeWindowsPrefix(const PbPath& path) {
    if (path.hasAny(PB_PATH_FLAG_WINDOWS_VOLUME)) {
        return {path.volumeDesignator, U':'};
    }
    if (path.hasAny(PB_PATH_FLAG_WINDOWS_UNC)) {
        // toString also prints invalid paths, so a missing server must be bearable here.
        return std::u32string(U"\\\\").append(path.uncServer ? pb::chars(path.uncServer) : U"");
    }
    return {};
}

/// All that follows the drive or the server.
std::u32string encodeParts(const PbPath& path, PbChar separator, bool afterServer) {
    std::u32string text;
    // Each part brings its separator along behind it, so the text ends in one too many unless the
    // path is a directory.
    const auto append = [&](std::u32string_view part) { text.append(part).push_back(separator); };
    if (path.hasAny(PB_PATH_FLAG_CWD)) {
        append(U".");
    }
    for (int64_t step = 0; step < path.up; ++step) {
        append(U"..");
    }
    for (PbString* component : pb::elements<PbString>(path.components)) {
        append(pb::chars(component));
    }

    if (!text.empty()) {
        // The components a and b give a/b/ at first, which stays for a directory and becomes a/b
        // otherwise.
        if (!path.hasAny(PB_PATH_FLAG_DIRECTORY)) {
            text.pop_back();
        }
        return path.hasAny(rootedFlags) ? separator + text : text;
    }
    // Without any part, the root is written as / and a directory as ./ so that it does not read as
    // the root. Behind a server the bare separator is enough, and a path with no flags stays
    // empty.
    if (path.hasAny(PB_PATH_FLAG_FSROOT)) {
        append(U"");
    } else if (path.hasAny(PB_PATH_FLAG_DIRECTORY)) {
        append(afterServer ? U"" : U".");
    }
    return text;
}

/// Removes the drive or the server from the text and puts it into the path; false if the drive is not a letter.
bool decodeWindowsPrefix(PbPath& path, std::u32string_view& text) {
    if (text.starts_with(U"\\\\") || text.starts_with(U"//")) {
        text.remove_prefix(2);
        const std::u32string_view server = text.substr(0, text.find_first_of(windowsGrammar.separators));
        path.flags |= PB_PATH_FLAG_WINDOWS_UNC;
        path.uncServer = pb::string(server);
        text.remove_prefix(server.size());
    } else if (text.size() >= 2 && text[1] == U':') {
        path.flags |= PB_PATH_FLAG_WINDOWS_VOLUME;
        path.volumeDesignator = text[0];
        text.remove_prefix(2);
        return pbPathWindowsVolumeDesignatorOk(path.volumeDesignator);
    }
    return true;
}

/// Takes the path one step further; false if the part is not a valid one.
bool decodePart(PbPath& path, std::u32string_view part, const Grammar& grammar) {
    if (grammar.isName(part)) {
        pbVectorAppendString(path.components.slot(), pb::string(part));
        // The last part decides: a name clears the flag, while an empty part, . or .. sets it. So
        // a/b is no directory, but a/b/ and a/.. are.
        path.flags &= ~PB_PATH_FLAG_DIRECTORY;
        return true;
    }
    if (part == U"..") {
        // Works on the text alone: a/../../b drops a, then counts one step up and ends as ../b.
        // Steps are counted only while there are no components, so they all come before the names,
        // as encodeParts writes them.
        if (pbVectorLength(path.components) > 0) {
            pbVectorDelTrailing(path.components.slot(), 1);
        } else {
            ++path.up;
        }
    }
    path.flags |= PB_PATH_FLAG_DIRECTORY;
    // Whatever else is left holds a reserved character.
    return part.empty() || part == U"." || part == U"..";
}

/// All that follows the drive or the server.
bool decodeParts(PbPath& path, std::u32string_view text, const Grammar& grammar) {
    // Without this, the empty first part would turn empty text, or a bare C: prefix, into a path
    // from the root.
    if (text.empty()) {
        return true;
    }
    const std::u32string_view first = text.substr(0, text.find_first_of(grammar.separators));
    if (first.empty() || first == U".") {
        // Text behind a server starts with a separator too; normalizing drops the root flag again,
        // as the server already implies it.
        path.flags = pbPathFlagsNormalize(path.flags | (first.empty() ? PB_PATH_FLAG_FSROOT : PB_PATH_FLAG_CWD));
    }
    // Running up to start == size matters for a trailing separator: a/ yields the part a and then
    // an empty one, which marks the directory. Empty parts in the middle vanish, so a//b equals
    // a/b.
    for (size_t start = 0, end = 0; start <= text.size(); start = end + 1) {
        end = std::min(text.find_first_of(grammar.separators, start), text.size());
        if (!decodePart(path, text.substr(start, end - start), grammar)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Does not check validity, so that any path can be shown; the brackets make an empty one visible.
PB_NEW(PbString) PbPath::toString() const {
    const PbChar separator = hasAny(windowsFlags) ? U'\\' : U'/';
    return pb::string(U'[' + encodeWindowsPrefix(*this) + encodeParts(*this, separator, uncServer != nullptr) + U']');
}

bool pbPathUnixIsValid(PbPath* path) {
    PB_ASSERT(path);
    return !path->hasAny(windowsFlags) && unixGrammar.allowsParts(*path);
}

bool pbPathWindowsIsValid(PbPath* path) {
    PB_ASSERT(path);
    // A path can carry the drive flag without a designator, which has no text form.
    if (path->hasAny(PB_PATH_FLAG_WINDOWS_VOLUME) && !path->volumeDesignator) {
        return false;
    }
    if (path->hasAny(PB_PATH_FLAG_WINDOWS_UNC) &&
        !(path->uncServer && windowsGrammar.isName(pb::chars(path->uncServer)))) {
        return false;
    }
    return windowsGrammar.allowsParts(*path);
}

bool pbPathPlatformIsValid(PbPath* path) {
    return pbPathUnixIsValid(path);
}

bool pbPathIsValid(PbPath* path) {
    return pbPathUnixIsValid(path) || pbPathWindowsIsValid(path);
}

PB_NEW(PbString) pbPathUnixTryEncode(PbPath* path) {
    if (!pbPathUnixIsValid(path)) {
        return nullptr;
    }
    return pb::string(encodeParts(*path, U'/', false));
}

PB_NEW(PbString) pbPathWindowsTryEncode(PbPath* path) {
    if (!pbPathWindowsIsValid(path)) {
        return nullptr;
    }
    return pb::string(encodeWindowsPrefix(*path) + encodeParts(*path, U'\\', path->uncServer != nullptr));
}

PB_NEW(PbString) pbPathPlatformTryEncode(PbPath* path) {
    return pbPathUnixTryEncode(path);
}

PB_NEW(PbString) pbPathTryEncode(PbPath* path) {
    // A path without drive or server is written with /, even if it was read from Windows text.
    return pbPathUnixIsValid(path) ? pbPathUnixTryEncode(path) : pbPathWindowsTryEncode(path);
}

PB_NEW(PbPath) pbPathUnixTryDecode(PbString* pbs) {
    const Ref path = pbPathCreate();
    // Parsing alone accepts /../a with one step up; only the validity check rejects it.
    const bool valid = decodeParts(*path, pb::chars(pbs), unixGrammar) && pbPathUnixIsValid(path);
    return valid ? path : nullptr;
}

PB_NEW(PbPath) pbPathWindowsTryDecode(PbString* pbs) {
    const Ref path = pbPathCreate();
    std::u32string_view text = pb::chars(pbs);
    const bool valid =
        decodeWindowsPrefix(*path, text) && decodeParts(*path, text, windowsGrammar) && pbPathWindowsIsValid(path);
    return valid ? path : nullptr;
}

PB_NEW(PbPath) pbPathPlatformTryDecode(PbString* pbs) {
    return pbPathUnixTryDecode(pbs);
}

PB_NEW(PbPath) pbPathTryDecode(PbString* pbs) {
    // Windows goes first because C:\x would also pass as a single Unix name. It accepts / as well,
    // so a/b reads the same either way, but a\b becomes two components. What it refuses, such as
    // ab:c, is tried as a Unix name.
    if (Ref path = pbPathWindowsTryDecode(pbs)) {
        return path;
    }
    return pbPathUnixTryDecode(pbs);
}

PB_NEW(PbPath) pbPathTryDecodeCstr(const char* cstr, int64_t length) {
    return pbPathTryDecode(Ref(pbStringCreateFromCstr(cstr, length)));
}

PB_NEW(PbPath) pbPathTryDecodeWcstr(const wchar_t* wcstr, int64_t length) {
    return pbPathTryDecode(Ref(pbStringCreateFromWcstr(wcstr, length)));
}
