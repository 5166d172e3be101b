#include <misc/misc.h>

#include <pb/cxx/module.hpp>
#include <pb/cxx/string.hpp>

#include <cctz/time_zone.h>

PB_DEFINE_MODULE("Local Time", "0.0", "pb", "");

PB_NEW(PbTime) miscTimezoneTimeFromUtc(PbString* zone, PbTime* utc) {
    const std::optional name = pb::systemText(zone);
    // The name is looked up as a file below the zone directory, unless a prefix such as "file:" says otherwise.
    if (!name || name->empty() || name->starts_with('/') || name->find("..") != name->npos ||
        name->find(':') != name->npos) {
        return nullptr;
    }
    cctz::time_zone rules;
    time_t seconds;
    if (!cctz::load_time_zone(*name, &rules) || !pbTimeTryConvertToTimeT(utc, &seconds)) {
        return nullptr;
    }
    const cctz::time_point<cctz::seconds> moment{cctz::seconds(seconds)};
    return pbTimeTryCreateFromTimeT(seconds + rules.lookup(moment).offset);
}
