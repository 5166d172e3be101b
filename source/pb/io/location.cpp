/*
 * Describes a place in some input by an optional description, path, line and column, and renders
 * it as text. Changes go through `pb::unshare` on the caller's pointer, so other holders of the
 * same location don't see them. Lines and columns count from 1, with -1 for a missing one.
 */
#include <pb/pb_location.h>

#include <pb/pb_int.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/options.hpp>

namespace {

constexpr int64_t absent = -1;

}  // namespace

struct PbLocation : pb::Object<PbLocation> {
    Ref<PbString> description;
    Ref<PbPath> path;
    int64_t line = absent;
    int64_t column = absent;

    PB_NEW(PbString) toString() const {
        Ref text = description ? description : Ref(pbStringCreate());
        // A path that can't be encoded is left out, and the rest of the location is still shown.
        if (const Ref<PbString> pathText = path ? pbPathTryEncode(path) : nullptr) {
            pbStringDelimitedAppendCharDelimiter(text.slot(), pathText, U':');
        }
        if (line == absent) {
            return text;
        }
        return column == absent ? pb::format("%s(%i)", text, line) : pb::format("%s(%i,%i)", text, line, column);
    }
};
PB_DEFINE_CLASS(PbLocation, pbLocation, PB_LOCATION);

namespace {

bool advance(PbLocation** loc, int64_t PbLocation::*field, int64_t increment) {
    PB_ASSERT(loc);
    PB_ASSERT(*loc);
    PB_ASSERT(increment >= 0);
    // A missing number stays missing, and the check comes before `pb::unshare`, so no copy is made
    // for nothing.
    if ((*loc)->*field == absent) {
        return false;
    }
    int64_t& value = pb::unshare(loc).*field;
    // On overflow the number becomes absent rather than wrong: the largest `int64_t` plus 1 gives
    // -1 and a result of false.
    value = pbIntAddOk(value, increment) ? value + increment : absent;
    return value != absent;
}

}  // namespace

PB_DEFINE_CREATE(PbLocation, pbLocationCreate, pbLocationCreateFrom);

PB_NEW(PbLocation) pbLocationCreateWithDescription(PbString* description) {
    PB_ASSERT(description);
    return pb::make<PbLocation>(description);
}

PB_NEW(PbLocation) pbLocationCreateWithPath(PbPath* path) {
    PB_ASSERT(path);
    return pb::make<PbLocation>(nullptr, path);
}

PB_NEW(PbLocation) pbLocationCreateWithLineOffsetAndColumn(PbLocation* optionalBase, int64_t lineOffset,
                                                           int64_t optionalColumn) {
    PB_ASSERT(lineOffset >= 0);
    PB_ASSERT(optionalColumn == absent || optionalColumn > 0);
    // Works on a copy, which keeps the base's description and path and leaves the base itself
    // unchanged.
    Ref loc = optionalBase ? pb::copy(optionalBase) : pb::make<PbLocation>();
    const int64_t baseLine = loc->line == absent ? 1 : loc->line;
    PB_ASSERT_AS(PB_INT_ADD_OK(baseLine, lineOffset), "PB_INT_ADD_OK( baseLine, lineOffset )");
    loc->line = baseLine + lineOffset;
    // Replaces the base's column even when it is -1, since that column belonged to another line.
    loc->column = optionalColumn;
    return loc;
}

PB_DEFINE_OPTIONAL(
    PbLocation,
    pbLocationDescription,
    pbLocationSetDescription,
    pbLocationHasDescription,
    pbLocationDelDescription,
    description);
PB_DEFINE_OPTIONAL(PbLocation, pbLocationPath, pbLocationSetPath, pbLocationHasPath, pbLocationDelPath, path);

int64_t pbLocationLine(PbLocation* loc) {
    PB_ASSERT(loc);
    return loc->line;
}

bool pbLocationHasLine(PbLocation* loc) {
    return pbLocationLine(loc) != absent;
}

void pbLocationSetLine(PbLocation** loc, int64_t line) {
    // Together with the check on columns this keeps -1 free to mean absent.
    PB_ASSERT(line > 0);
    pb::unshare(loc).line = line;
}

void pbLocationDelLine(PbLocation** loc) {
    pb::unshare(loc).line = absent;
}

bool pbLocationIncrementLine(PbLocation** loc, int64_t increment) {
    return advance(loc, &PbLocation::line, increment);
}

int64_t pbLocationColumn(PbLocation* loc) {
    PB_ASSERT(loc);
    return loc->column;
}

bool pbLocationHasColumn(PbLocation* loc) {
    return pbLocationColumn(loc) != absent;
}

void pbLocationSetColumn(PbLocation** loc, int64_t column) {
    PB_ASSERT(column > 0);
    pb::unshare(loc).column = column;
}

void pbLocationDelColumn(PbLocation** loc) {
    pb::unshare(loc).column = absent;
}

bool pbLocationIncrementColumn(PbLocation** loc, int64_t increment) {
    return advance(loc, &PbLocation::column, increment);
}
