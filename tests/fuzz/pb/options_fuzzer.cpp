// Command lines, with the input's lines as the arguments.

#include <pb/pb_opt_seq.h>

#include "fuzz/fuzz.hpp"

void fuzz::run(std::string_view input) {
    Ref definition = pbOptDefCreate();
    pbOptDefSetReorder(definition.slot(), choose(input, 2));
    if (choose(input, 2)) {
        pbOptDefSetArgOnly(definition.slot(), 3);
    }
    // The short options are a, b and c, paired in turn with ids 0, 1 and 2; id may only move on in
    // the last call, since the two before it need the same value.
    for (int64_t id = 0; const char* name : {"add", "address", "port"}) {
        pbOptDefSetLongOptCstr(definition.slot(), name, -1, id);
        pbOptDefSetShortOpt(definition.slot(), U'a' + id, id);
        pbOptDefSetFlags(definition.slot(), id++, choose(input, 16));
    }
    const Ref sequence = pbOptSeqCreate(definition, Ref(pbStringSplitChar(pb::string(input), U'\n', -1)));
    for (size_t steps = 0; pbOptSeqHasNext(sequence); ++steps) {
        // Counting from 0 lets n bytes yield n + 1 items, as n newlines make n + 1 arguments.
        PB_ASSERT(steps <= input.size());
        pbOptSeqNext(sequence);
    }
}
