/*
 * Works through an argument vector and yields an option, a plain argument or an error at each
 * step. pbOptSeqNext calls step, which takes an element out of argv and passes it to parseLong,
 * parseShort or parsePlain; the outcome stays in id, opt, arg and error until the next step. Since
 * argv shrinks along the way, what it still holds is the remaining argv. pbOptSeqHasNext must be
 * true before each call of pbOptSeqNext.
 */
#include <pb/pb_opt_seq.h>

#include <pb/pb_vector.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/object.hpp>
#include <pb/cxx/string.hpp>

#include <set>

struct PbOptSeq : pb::Object<PbOptSeq> {
    Ref<PbOptDef> def;
    Ref<PbVector> argv;
    // Once false it stays false, and the remaining elements come out as plain arguments even if
    // they begin with "-".
    bool optionsAllowed = true;
    std::set<int64_t> seenOnce;

    // The outcome of the last step.
    int64_t id = PB_OPT_ERROR_UNDEFINED;
    Ref<PbString> opt;
    Ref<PbObj> arg;
    Ref<PbString> error;

    int64_t step();
    void dropLoneTerminator();

    // Each parses an element that has just been taken from `position`, and returns an id or an error code.
    int64_t parsePlain(PbObj* element);
    int64_t parseLong(std::u32string_view element, int64_t position);
    int64_t parseShort(std::u32string_view element, int64_t position);

    Ref<PbObj> take(int64_t position);
    bool has(int64_t optId, int64_t flag) const { return (pbOptDefFlags(def, optId) & flag) != 0; }
    int64_t fail(int64_t code, const char* reason);
};
PB_DEFINE_CLASS(PbOptSeq, pbOptSeq, PB_OPT_SEQ);

namespace {

/// Empty for an element that is not a string.
std::u32string_view textOf(PbObj* element) {
    return pb::is<PbString>(element) ? pb::chars(pbStringFrom(element)) : std::u32string_view();
}

}  // namespace

int64_t PbOptSeq::step() {
    for (int64_t position = 0;;) {
        opt = nullptr;
        arg = nullptr;
        error = nullptr;
        const int64_t length = pbVectorLength(argv);
        // Reached when ignored options or a "--" have used up argv within this step; opt, arg and
        // error are then all null.
        if (length == 0) {
            return PB_OPT_ERROR_UNDEFINED;
        }
        // When reordering, elements that are not strings are passed over and stay in argv. If no
        // string is left, position reaches length, which ends option parsing below.
        while (pbOptDefReorder(def) && position < length && pbVectorSortAt(argv, position) != pbStringSort()) {
            ++position;
        }
        optionsAllowed &= position < length;
        if (!optionsAllowed) {
            // Takes from the front and not from position, so elements that were passed over come
            // out in their order.
            return parsePlain(take(0));
        }

        // The reference has to last for the whole turn, because text is a view into an element
        // that argv no longer holds.
        const Ref element = take(position);
        const std::u32string_view text = textOf(element);
        // A lone "-" is a plain argument, and so is an element that is not a string, whose text is
        // empty.
        if (text.size() < 2 || text[0] != U'-') {
            return parsePlain(element);
        }
        if (text == U"--") {
            optionsAllowed = false;
            continue;
        }
        const int64_t optId = text[1] == U'-' ? parseLong(text, position) : parseShort(text, position);
        if (optId < 0) {
            return optId;
        }
        // Comes before the test for ignored options, so an ignored option that may occur once
        // still fails when it is repeated.
        if (has(optId, PB_OPT_FLAG_ONCE) && !seenOnce.insert(optId).second) {
            return fail(PB_OPT_ERROR_REPEATED, "multiple options disallowed");
        }
        if (!has(optId, PB_OPT_FLAG_IGNORE)) {
            return optId;
        }
    }
}

/// A last "--" would promise a step that has nothing to return.
void PbOptSeq::dropLoneTerminator() {
    if (pbVectorLength(argv) == 1 && textOf(pbVectorBacking(argv)[0]) == U"--") {
        pbVectorClear(argv.slot());
    }
}

int64_t PbOptSeq::parsePlain(PbObj* element) {
    const int64_t optId = pbOptDefArgOnly(def);
    if (optId < 0) {
        error = pb::string("non-option argument disallowed");
    } else {
        arg = element;
    }
    return optId;
}

// Splits at the first equals sign: "--size=10" gives opt "--size", arg "10" and the name "size"
// for the lookup.
int64_t PbOptSeq::parseLong(std::u32string_view element, int64_t position) {
    const size_t equals = element.find(U'=');
    const std::u32string_view typed = element.substr(0, equals);
    opt = pb::string(typed);
    if (equals != element.npos) {
        arg = pb::string(element.substr(equals + 1)).obj();
    }

    bool abbreviated = false;
    // Abbreviations are always allowed here, because the flag that forbids them belongs to the id,
    // which is known only after the lookup.
    const int64_t optId = pbOptDefLongOpt(def, pb::string(typed.substr(2)), true, &abbreviated);
    if (optId < 0) {
        return fail(optId, optId == PB_OPT_ERROR_AMBIGUOUS ? "ambiguous" : "option undefined");
    }
    const bool takesValue = has(optId, PB_OPT_FLAG_ARGUMENT);
    if (takesValue && !arg) {
        if (position == pbVectorLength(argv)) {
            return fail(PB_OPT_ERROR_ARGUMENT_MISSING, "argument missing");
        }
        // The option itself has left argv, so the element after it now stands at position. It is
        // taken whatever it looks like: in "--size --all" the value is "--all". This happens
        // before the abbreviation is refused, so the value does not turn up as a plain argument in
        // the next step.
        arg = take(position);
    }
    if (abbreviated && has(optId, PB_OPT_FLAG_NO_ABBREV)) {
        return fail(PB_OPT_ERROR_ABBREVIATED, "abbreviated option disallowed");
    }
    return arg && !takesValue ? fail(PB_OPT_ERROR_ARGUMENT, "argument disallowed") : optId;
}

int64_t PbOptSeq::parseShort(std::u32string_view element, int64_t position) {
    opt = pb::string(element.substr(0, 2));
    const std::u32string_view rest = element.substr(2);
    const int64_t optId = pbOptDefShortOpt(def, element[1]);

    if (optId < 0 || !has(optId, PB_OPT_FLAG_ARGUMENT)) {
        if (!rest.empty()) {
            // Puts the rest of a cluster back as an option of its own. If "v" takes no value,
            // "-vofile" gives "-v" and leaves "-ofile" for the next turn, where "o" may take
            // "file" as its value. An undefined character loses only itself in the same way.
            pbVectorInsertString(argv.slot(), position, pb::string(U'-' + std::u32string(rest)));
        }
        return optId < 0 ? fail(optId, "option undefined") : optId;
    }
    if (!rest.empty()) {
        arg = pb::string(rest).obj();
    } else if (position < pbVectorLength(argv)) {
        arg = take(position);
    }
    return arg ? optId : fail(PB_OPT_ERROR_ARGUMENT, "argument missing");
}

// The reference is taken before the deletion, which moves all later elements down by one.
Ref<PbObj> PbOptSeq::take(int64_t position) {
    Ref element = pbVectorObjAt(argv, position);
    pbVectorDelAt(argv.slot(), position);
    return element;
}

// Needs opt to be set already, since the message begins with it. Returns the code so that a caller
// can report and return in one statement.
int64_t PbOptSeq::fail(int64_t code, const char* reason) {
    error = pb::format("%s: %lc", opt, reason);
    return code;
}

PB_NEW(PbOptSeq) pbOptSeqCreate(PbOptDef* def, PbVector* argv) {
    PB_ASSERT(def);
    PB_ASSERT(argv);
    Ref seq = pb::make<PbOptSeq>(def, argv);
    // Must come before dropLoneTerminator, which recognises "--" only in a string.
    if (pbOptDefStringize(def)) {
        pbVectorStringize(seq->argv.slot());
    }
    seq->dropLoneTerminator();
    return seq;
}

bool pbOptSeqHasNext(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return pbVectorLength(seq->argv) > 0;
}

int64_t pbOptSeqNext(PbOptSeq* seq) {
    PB_ASSERT_AS(pbOptSeqHasNext(seq), "length");
    seq->id = seq->step();
    seq->dropLoneTerminator();
    return seq->id;
}

PB_NEW(PbVector) pbOptSeqRemainingArgv(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->argv;
}

int64_t pbOptSeqId(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->id;
}

int64_t pbOptSeqIdSecondary(PbOptSeq* seq) {
    return pbOptSeqId(seq);
}

bool pbOptSeqHasOpt(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->opt != nullptr;
}

PB_NEW(PbString) pbOptSeqOpt(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->opt;
}

bool pbOptSeqHasError(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->error != nullptr;
}

PB_NEW(PbString) pbOptSeqError(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->error;
}

bool pbOptSeqHasArg(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->arg != nullptr;
}

PB_NEW(PbObj) pbOptSeqArgObj(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->arg;
}

// Null if the last step had no argument; other objects are converted to their text.
PB_NEW(PbString) pbOptSeqArgString(PbOptSeq* seq) {
    PB_ASSERT(seq);
    return seq->arg ? pbObjToString(seq->arg) : nullptr;
}
