/*
 * Maps tool names to functions and runs the one that the first argument names, in full or by an
 * unambiguous prefix. The Cstr and Wcstr variants make a temporary string and go through the
 * PbString functions, which turn it into a UTF-32 key. Changes go through edit, which unshares the
 * switch first, so that other holders of the same object keep their own set of tools.
 */
#include <pb/pb_tool_switch.h>

#include <pb/pb_vector.h>
#include <pb/cxx/message.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <map>

struct PbToolSwitch : pb::Object<PbToolSwitch> {
    // Must stay an ordered map: pbToolSwitchRunTool finds prefixes with lower_bound and looks at
    // the next entry to detect ambiguity.
    std::map<std::u32string, PbToolFunc> tools;
};
PB_DEFINE_CLASS(PbToolSwitch, pbToolSwitch, PB_TOOL_SWITCH);

namespace {

// Takes the address of the caller's variable, since unsharing may put a different object there.
PbToolSwitch& edit(PbToolSwitch** ts) {
    PB_ASSERT(ts);
    PB_ASSERT(*ts);
    return pb::unshare(ts);
}

std::u32string keyOf(PbString* tool) {
    PB_ASSERT(tool);
    return std::u32string(pb::chars(tool));
}

/// Reports the error, followed by what could have been chosen.
bool refuse(PbToolSwitch* ts, PbMessageSink* out, PbString* error) {
    pb::fail(out, "%s", error);
    // With no tools set, the error stands alone instead of being followed by an empty list.
    if (!ts->tools.empty()) {
        pb::say(out, "%~o", pbToolSwitchToolsVector(ts));
    }
    // The constant result lets pbToolSwitchRunTool report an error and return in one statement.
    return false;
}

}  // namespace

PB_NEW(PbToolSwitch) pbToolSwitchCreate() {
    return pb::make<PbToolSwitch>();
}

PB_NEW(PbToolSwitch) pbToolSwitchCreateFrom(PbToolSwitch* ts) {
    PB_ASSERT(ts);
    return pb::copy(ts);
}

PB_NEW(PbVector) pbToolSwitchToolsVector(PbToolSwitch* ts) {
    PB_ASSERT(ts);
    Ref names = pbVectorCreate();
    for (const auto& [name, func] : ts->tools) {
        pbVectorAppendString(names.slot(), pb::string(name));
    }
    return names;
}

bool pbToolSwitchHasTool(PbToolSwitch* ts, PbString* tool) {
    PB_ASSERT(ts);
    return ts->tools.contains(keyOf(tool));
}

bool pbToolSwitchHasToolCstr(PbToolSwitch* ts, const char* tool, int64_t length) {
    return pbToolSwitchHasTool(ts, Ref(pbStringCreateFromCstr(tool, length)));
}

bool pbToolSwitchHasToolWcstr(PbToolSwitch* ts, const wchar_t* tool, int64_t length) {
    return pbToolSwitchHasTool(ts, Ref(pbStringCreateFromWcstr(tool, length)));
}

void pbToolSwitchSetTool(PbToolSwitch** ts, PbString* tool, PbToolFunc func) {
    // Setting a name again replaces its function. A null func is stored too, and the name then
    // counts as present.
    edit(ts).tools[keyOf(tool)] = func;
}

void pbToolSwitchSetToolCstr(PbToolSwitch** ts, const char* tool, int64_t length, PbToolFunc func) {
    pbToolSwitchSetTool(ts, Ref(pbStringCreateFromCstr(tool, length)), func);
}

void pbToolSwitchSetToolWcstr(PbToolSwitch** ts, const wchar_t* tool, int64_t length, PbToolFunc func) {
    pbToolSwitchSetTool(ts, Ref(pbStringCreateFromWcstr(tool, length)), func);
}

void pbToolSwitchDelTool(PbToolSwitch** ts, PbString* tool) {
    edit(ts).tools.erase(keyOf(tool));
}

void pbToolSwitchDelToolCstr(PbToolSwitch** ts, const char* tool, int64_t length) {
    pbToolSwitchDelTool(ts, Ref(pbStringCreateFromCstr(tool, length)));
}

void pbToolSwitchDelToolWcstr(PbToolSwitch** ts, const wchar_t* tool, int64_t length) {
    pbToolSwitchDelTool(ts, Ref(pbStringCreateFromWcstr(tool, length)));
}

bool pbToolSwitchRunTool(PbToolSwitch* ts, PbVector* argv, PbMessageSink* out, PbSignal* abortSignal) {
    PB_ASSERT(ts);
    PB_ASSERT(argv);
    PB_ASSERT(out);
    if (pbVectorLength(argv) == 0) {
        return refuse(ts, out, pb::string("missing argument"));
    }
    Ref arguments = argv;
    // The second reference makes argv shared, so unshift shortens a copy and the caller's vector
    // keeps the tool name. The element need not be a string, as it is converted first.
    const Ref name = pbObjToString(Ref(pbVectorUnshift(arguments.slot())));

    // The names that begin with a prefix are neighbours, and the prefix itself sorts first among them.
    const std::u32string prefix = keyOf(name);
    const auto fits = [&](auto tool) { return tool != ts->tools.end() && tool->first.starts_with(prefix); };
    const auto tool = ts->tools.lower_bound(prefix);
    if (!fits(tool)) {
        return refuse(ts, out, pb::format("%s: invalid argument", name));
    }
    // With the tools "pack" and "package", "pack" matches exactly and runs, "packa" fits just
    // "package", and "pac" is ambiguous. An empty name fits every tool, so it is accepted only if
    // a tool has that very name or there is just one tool.
    if (tool->first != prefix && fits(std::next(tool))) {
        return refuse(ts, out, pb::format("%s: ambiguous", name));
    }
    const PbToolFunc func = tool->second;
    // A tool with a null function does nothing and counts as a success. Otherwise the function
    // gets the arguments without the tool name, and its result is passed on.
    return !func || func(arguments, out, abortSignal);
}
