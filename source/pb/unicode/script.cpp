#include <pb/pb_unicode_script.h>

#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include "unicode/name_rows.hpp"
#include "unicode/tables.hpp"

using pb::unicode::scriptNames;

PB_NEW(PbString) pbUnicodeScriptName(int64_t script) {
    PB_ASSERT_AS(PB_UNICODE_SCRIPT_OK(script), "PB_UNICODE_SCRIPT_OK( script )");
    PB_ASSERT_AS(scriptNames[script], "pbs");
    return pb::string(scriptNames[script]);
}

PB_NEW(PbString) pbUnicodeScriptSymName(int64_t script) {
    Ref name = pbUnicodeScriptName(script);
    pbStringToUpper(name.slot());
    return pb::format("PB_UNICODE_SCRIPT_%s", name);
}

int64_t pbUnicodeScriptFromName(PbString* name) {
    return pb::findName(name, pbStringEqualsCstr, scriptNames);
}

int64_t pbUnicodeScriptFromNameCaseFold(PbString* name) {
    return pb::findName(name, pbStringEqualsCaseFoldCstr, scriptNames);
}
