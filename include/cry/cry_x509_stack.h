/// An identity and whom it trusts, as an object of the configuration database. Any thread may use it.
#pragma once

#include <cry/cry_x509_stack_options.h>
#include <tr/tr.h>

PB_DECLARE_CLASS(CRY_API, CryX509Stack, cryX509Stack);

/// The anchor may be null.
CRY_API PB_NEW(CryX509Stack) cryX509StackCreate(CryX509StackOptions* options, TrAnchor* anchor);
CRY_API void cryX509StackTraceCompleteAnchor(CryX509Stack* stack, TrAnchor* anchor);

CRY_API PB_NEW(CryX509StackOptions) cryX509StackOptions(CryX509Stack* stack);
CRY_API void cryX509StackSetOptions(CryX509Stack* stack, CryX509StackOptions* options);
