/*
 * Converts certificate flags to and from text through one table of names, masking both directions
 * so that no bit but the pinned one passes.
 */
#include <ins/ins_certificate_flags.h>

#include <pb/cxx/names.hpp>

#include "components.hpp"

namespace {

constexpr pb::Name flagNames[] = {PB_NAME(INS_CERTIFICATE_FLAG_PINNED)};
constinit pb::FlagTable flagTable{flagNames};

}  // namespace

PB_DEFINE_COMPONENT(ins___CertificateFlags, flagTable);

int64_t insCertificateFlagsFromString(PbString* text) {
    return flagTable.parse(text) & INS_CERTIFICATE_FLAG_PINNED;
}

PB_NEW(PbString) insCertificateFlagsToString(int64_t flags) {
    return flagTable.generate(flags & INS_CERTIFICATE_FLAG_PINNED);
}
