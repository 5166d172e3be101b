/// The normalization forms of UAX #15.
#pragma once

#include <pb/pb_obj.h>

enum {
    PB_UNICODE_NORMAL_FORM_C = 0,
    PB_UNICODE_NORMAL_FORM_KC = 1,
    PB_UNICODE_NORMAL_FORM_D = 2,
    PB_UNICODE_NORMAL_FORM_KD = 3,
};
#define PB_UNICODE_NORMAL_FORM_OK(nf) ((uint64_t)(nf) <= PB_UNICODE_NORMAL_FORM_KD)

/// The form with this enumerant name or number, or -1.
PB_API int64_t pbUnicodeNormalFormFromString(PbString* pbs);
PB_API PB_NEW(PbString) pbUnicodeNormalFormToString(int64_t nf);
