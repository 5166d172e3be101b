/*
 * Provides the name table of the four Unicode normalization forms, which backs both the component
 * and the checked conversions between a form and its string.
 */
#include <pb/pb_unicode_normal_form.h>

#include <pb/cxx/names.hpp>

#include "runtime/components.hpp"

namespace {

constexpr pb::Name formNames[] = {
    PB_NAME(PB_UNICODE_NORMAL_FORM_C),
    PB_NAME(PB_UNICODE_NORMAL_FORM_D),
    PB_NAME(PB_UNICODE_NORMAL_FORM_KC),
    PB_NAME(PB_UNICODE_NORMAL_FORM_KD),
};
constinit pb::EnumTable forms{formNames};

}  // namespace

PB_DEFINE_COMPONENT(pb___UnicodeNormalForm, forms);

PB_DEFINE_CHECKED_NAMES(
    pbUnicodeNormalFormFromString,
    pbUnicodeNormalFormToString,
    forms,
    PB_UNICODE_NORMAL_FORM_OK,
    "PB_UNICODE_NORMAL_FORM_OK( nf )");
