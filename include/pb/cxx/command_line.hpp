/// Parsing a tool's command line from a table of its long options:
///
///     Ref<PbString> name;
///     bool extract = false;
///     if (!pb::CommandLine(argv, out).parse({{"name", name}, {"extract", extract}})) {
///         return false;
///     }
#pragma once

#include <pb/pb_opt_seq.h>
#include <pb/pb_path.h>
#include <pb/cxx/message.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace pb {

class CommandLine {
public:
    /// Takes one occurrence of an option. False after it has reported an error.
    using Handler = std::function<bool(CommandLine& line)>;

    /// An option may occur once, unless it collects its values.
    struct Option {
        Option(const char* longName, int64_t optionFlags, Handler handler)
            : name(longName), flags(optionFlags | PB_OPT_FLAG_ONCE), take(std::move(handler)) {}

        Option(const char* longName, bool& given, int64_t optionFlags = 0)
            : Option(longName, optionFlags, [&given](CommandLine&) { return given = true; }) {}

        Option(const char* longName, Ref<PbString>& value)
            : Option(longName, PB_OPT_FLAG_ARGUMENT, [&value](CommandLine& line) {
                  value = line.value();
                  return true;
              }) {}

        Option(const char* longName, std::vector<Ref<PbString>>& values)
            : name(longName), flags(PB_OPT_FLAG_ARGUMENT), take([&values](CommandLine& line) {
                  values.push_back(line.value());
                  return true;
              }) {}

        const char* name;
        int64_t flags;
        Handler take;
    };

    CommandLine(PbVector* argv, PbMessageSink* out) : argv_(argv), out_(out) {}

    /// False after one error message. Without a handler for them, plain arguments are an error.
    bool parse(std::initializer_list<Option> options, const Handler& takePlain = nullptr) {
        const int64_t plainId = std::ssize(options);
        Ref definition = define(options);
        if (takePlain) {
            pbOptDefSetArgOnly(definition.slot(), plainId);
        }
        for (sequence_ = pbOptSeqCreate(definition, argv_); !stopped_ && pbOptSeqHasNext(sequence_);) {
            const int64_t id = pbOptSeqNext(sequence_);
            if (malformed()) {
                return fail(out_, "%~s", pbOptSeqError(sequence_));
            }
            if (!(id == plainId ? takePlain : options.begin()[id].take)(*this)) {
                return false;
            }
        }
        return true;
    }

    /// Whether parsing failed on the syntax, and not on a handler's refusal.
    bool malformed() const { return pbOptSeqHasError(sequence_); }

    /// Ends the parsing, and gives the arguments that it has not reached.
    Ref<PbVector> takeRest() {
        stopped_ = true;
        return pbOptSeqRemainingArgv(sequence_);
    }

    // For handlers.

    /// As it was typed.
    Ref<PbString> option() const { return pbOptSeqOpt(sequence_); }
    Ref<PbString> value() const { return pbOptSeqArgString(sequence_); }

    std::optional<int64_t> intValue(int64_t min, int64_t max) const {
        const int64_t number = pbOptSeqArgInt(sequence_);
        return pbOptSeqArgIsInt(sequence_) && number >= min && number <= max ? std::optional(number) : std::nullopt;
    }

    bool refuse(const char* problem) const { return fail(out_, "%s: %lc", option(), problem); }

private:
    static Ref<PbOptDef> define(std::initializer_list<Option> options) {
        Ref definition = pbOptDefCreate();
        for (int64_t id = 0; const Option& option : options) {
            pbOptDefSetLongOptCstr(definition.slot(), option.name, -1, id);
            pbOptDefSetFlags(definition.slot(), id++, option.flags);
        }
        return definition;
    }

    PbVector* const argv_;
    PbMessageSink* const out_;
    Ref<PbOptSeq> sequence_;
    bool stopped_ = false;
};

/// An option whose value is a path.
inline CommandLine::Option pathOption(const char* name, Ref<PbPath>& path) {
    return {name, PB_OPT_FLAG_ARGUMENT, [&path](CommandLine& line) {
                path = pbPathTryDecode(line.value());
                return path || line.refuse("path invalid");
            }};
}

}  // namespace pb
