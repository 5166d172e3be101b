/*
 * Checks the parsing of command lines against a definition of options. definition() builds the
 * options, arguments() the vector to parse, and parse() steps through a sequence until nothing is
 * left, noting each result as text. Errors are steps like any other, so a case can show that
 * parsing goes on behind them. The remaining tests look at objects other than strings and at the
 * conversion of arguments to numbers and booleans.
 */
#include <pb/pb_opt_seq.h>
#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "support/abort.hpp"

namespace {

using Texts = std::vector<std::string>;

// The result for arguments that belong to no option, distinct from the option ids 0 to 4.
constexpr int64_t plain = 9;

Ref<PbOptDef> definition() {
    const struct {
        PbChar shortName;
        const char* longName;
        int64_t flags;
    } options[] = {
        {U'a', "all", 0},
        {U'b', "allow", PB_OPT_FLAG_ONCE},
        {U'o', "output", PB_OPT_FLAG_ARGUMENT},
        {U'f', "force", PB_OPT_FLAG_NO_ABBREV},
        {U'i', "ignored", PB_OPT_FLAG_IGNORE},
    };
    Ref def = pbOptDefCreate();
    // The position in the table is the id, shared by the short and the long form. It may be raised
    // only in the last of the three calls.
    for (int64_t id = 0; const auto& option : options) {
        pbOptDefSetShortOpt(def.slot(), option.shortName, id);
        pbOptDefSetLongOptCstr(def.slot(), option.longName, -1, id);
        pbOptDefSetFlags(def.slot(), id++, option.flags);
    }
    pbOptDefSetArgOnly(def.slot(), plain);
    return def;
}

Ref<PbVector> arguments(const Texts& texts) {
    Ref argv = pbVectorCreate();
    for (const std::string& text : texts) {
        pbVectorAppendString(argv.slot(), pb::string(text));
    }
    return argv;
}

/// Each step as its result, followed by the error text or by "option=argument".
Texts parse(PbOptDef* def, PbVector* argv) {
    Texts steps;
    // An ignored option at the very end is not foreseen by pbOptSeqHasNext(), so the step behind
    // it yields -1 without an error, which shows as "-1 null".
    for (const Ref seq = pbOptSeqCreate(def, argv); pbOptSeqHasNext(seq);) {
        const int64_t id = pbOptSeqNext(seq);
        steps.push_back(pb::utf8(id < 0 ? pb::format("%i %~s", id, pbOptSeqError(seq))
                                        : pb::format("%i %#~s=%#~s", id, pbOptSeqOpt(seq), pbOptSeqArgString(seq))));
    }
    return steps;
}

Ref<PbOptSeq> atArgument(PbVector* argv) {
    Ref seq = pbOptSeqCreate(definition(), argv);
    // The argument functions refer to the latest step, so the first one has to be taken here.
    pbOptSeqNext(seq);
    return seq;
}

TEST(OptSeq, ParsesCommandLinesAndGoesOnAfterErrors) {
    // An option with an argument takes the rest of its cluster or else the next string, even "-a"
    // or "--". Otherwise "--" ends the options, and "-a" behind it is a plain argument. A full
    // name such as "--all" wins over the longer "--allow", whereas "--al" fits both.
    const std::pair<Texts, Texts> cases[] = {
        {{"-abofile", "-o", "-a"}, {"0 -a=", "1 -b=", "2 -o=file", "2 -o=-a"}},
        {{"--output=x=y", "z", "--out", "--", "--output="}, {"2 --output=x=y", "9 =z", "2 --out=--", "2 --output="}},
        {{"--all", "--allo", "--al"}, {"0 --all=", "1 --allo=", "-2 --al: ambiguous"}},
        {{"-", "", "--", "-a"}, {"9 =-", "9 =", "9 =-a"}},
        {{"--"}, {}},
        {{"-a", "--"}, {"0 -a="}},
        {{"-xa", "--what=1", "--=x"},
         {"-1 -x: option undefined", "0 -a=", "-1 --what: option undefined", "-1 --: option undefined"}},
        {{"--output"}, {"-3 --output: argument missing"}},
        {{"-ao"}, {"0 -a=", "-4 -o: argument missing"}},
        {{"--all=1"}, {"-4 --all: argument disallowed"}},
        {{"-b", "--allow"}, {"1 -b=", "-5 --allow: multiple options disallowed"}},
        {{"--forc", "--force"}, {"-6 --forc: abbreviated option disallowed", "3 --force="}},
        {{"-ia", "--ignored", "x", "-i"}, {"0 -a=", "9 =x", "-1 null"}},
        {{"-i", "--"}, {"-1 null"}},
    };
    for (const auto& [argv, steps] : cases) {
        EXPECT_EQ(parse(definition(), arguments(argv)), steps);
    }
    EXPECT_EQ(parse(Ref(pbOptDefCreate()), arguments({"x"})), Texts{"-7 non-option argument disallowed"});
    // Stepping on after the last argument aborts, so callers have to ask pbOptSeqHasNext() first.
    EXPECT_ABORT(pbOptSeqNext(atArgument(arguments({"x"}))), "length");
}

TEST(OptSeq, TreatsOtherObjectsAsTheDefinitionSays) {
    Ref argv = arguments({"-a", "x"});
    pbVectorPrependInt(argv.slot(), -1);
    Ref def = definition();

    // By default the number keeps its place as a plain argument. Reordering moves it behind the
    // strings. Made into a string, it is read as an undefined short option "1".
    EXPECT_EQ(parse(def, argv), (Texts{"9 =-1", "0 -a=", "9 =x"}));
    pbOptDefSetReorder(def.slot(), true);
    EXPECT_EQ(parse(def, argv), (Texts{"0 -a=", "9 =x", "9 =-1"}));
    pbOptDefSetStringize(def.slot(), true);
    EXPECT_EQ(parse(def, argv), (Texts{"-1 -1: option undefined", "0 -a=", "9 =x"}));
}

TEST(OptSeq, ConvertsOnlyArgumentsThatAreNothingButAValue) {
    const struct {
        const char* text;
        std::optional<int64_t> integer;
        std::optional<double> real;
        std::optional<bool> truth;
    } cases[] = {
        {"0x10", 16, 16, true}, {"0", 0, 0, false}, {"1.5", {}, 1.5, true},
        {"TRUE", {}, {}, true}, {"12 monkeys"},     {""},
    };
    for (const auto& c : cases) {
        const Ref seq = atArgument(arguments({c.text}));
        EXPECT_EQ(pbOptSeqArgIsInt(seq) ? std::optional(pbOptSeqArgInt(seq)) : std::nullopt, c.integer) << c.text;
        EXPECT_EQ(pbOptSeqArgIsReal(seq) ? std::optional(pbOptSeqArgReal(seq)) : std::nullopt, c.real) << c.text;
        EXPECT_EQ(pbOptSeqArgIsBool(seq, true) ? std::optional(pbOptSeqArgBool(seq, true)) : std::nullopt, c.truth)
            << c.text;
    }
    // Numbers count as booleans only if the last argument is true, as it is in the loop above.
    EXPECT_FALSE(pbOptSeqArgIsBool(atArgument(arguments({"1"})), false));

    // -2^63 is the smallest 64-bit integer and fits exactly, while 2^63 is one more than the
    // largest.
    for (const auto& [real, isInt] : {std::pair{-0x1p63, true}, {0x1p63, false}, {0.5, false}}) {
        Ref argv = pbVectorCreate();
        pbVectorAppendReal(argv.slot(), real);
        EXPECT_EQ(pbOptSeqArgIsInt(atArgument(argv)), isInt) << real;
    }
}

TEST(OptFlags, HaveShortNames) {
    // 13 is 8 + 4 + 1, three flags and so three names.
    EXPECT_EQ(pb::utf8(Ref(pbOptFlagsToString(13))), "ARGUMENT|ONCE|NO_ABBREV");
}

}  // namespace
