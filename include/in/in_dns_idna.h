/// International domain names by IDNA 2003 (RFC 3490), with unassigned code points allowed and without the STD3 rules,
/// so that a name such as _sip._udp.example.org is valid. Only what is Ok may be converted or compared.
#pragma once

#include <in/in_module.h>

/// Whether the label has an ASCII form of 1 to 63 characters.
IN_API bool inDnsIdnaLabelOk(PbString* label);
IN_API PB_NEW(PbString) inDnsIdnaLabelToAscii(PbString* label);
/// A label that is no valid "xn--" form comes back as it is.
IN_API PB_NEW(PbString) inDnsIdnaLabelToUnicode(PbString* label);

/// One or more valid labels, separated and perhaps ended by a full stop or one of its three East Asian forms.
IN_API bool inDnsIdnaDomainNameOk(PbString* domainName);
/// Both join the labels by full stops, with none at the end.
IN_API PB_NEW(PbString) inDnsIdnaDomainNameToAscii(PbString* domainName);
/// A label can decode to text with a separator in it, so the result need not be Ok.
IN_API PB_NEW(PbString) inDnsIdnaDomainNameToUnicode(PbString* domainName);
/// Compares the Unicode forms, ignoring case.
IN_API bool inDnsIdnaDomainNameEquals(PbString* domainNameA, PbString* domainNameB);
