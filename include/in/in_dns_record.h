/// The types and classes of DNS records. Any other 16-bit number is valid too.
#pragma once

enum {
    IN_DNS_RECORD_TYPE_A = 1,
    IN_DNS_RECORD_TYPE_NS = 2,
    IN_DNS_RECORD_TYPE_CNAME = 5,
    IN_DNS_RECORD_TYPE_SOA = 6,
    IN_DNS_RECORD_TYPE_PTR = 12,
    IN_DNS_RECORD_TYPE_MX = 15,
    IN_DNS_RECORD_TYPE_TXT = 16,
    IN_DNS_RECORD_TYPE_AAAA = 28,
    IN_DNS_RECORD_TYPE_SRV = 33,
};
#define IN_DNS_RECORD_TYPE_OK(type) ((type) >= 0 && (type) <= 65535)

enum { IN_DNS_RECORD_CLASS_IN = 1 };
#define IN_DNS_RECORD_CLASS_OK(cls) ((cls) >= 0 && (cls) <= 65535)
