/// The data of a TXT record: any number of buffers of up to 255 bytes each; a copy-on-write value.
#pragma once

#include <in/in_module.h>

PB_DECLARE_CLASS(IN_API, InDnsDataTxt, inDnsDataTxt);

IN_API PB_NEW(InDnsDataTxt) inDnsDataTxtCreate(void);
IN_API PB_NEW(InDnsDataTxt) inDnsDataTxtCreateFrom(InDnsDataTxt* source);

IN_API int64_t inDnsDataTxtBuffersLength(InDnsDataTxt* txt);
IN_API PB_NEW(PbVector) inDnsDataTxtBuffersVector(InDnsDataTxt* txt);
IN_API void inDnsDataTxtSetBuffersVector(InDnsDataTxt** txt, PbVector* vec);

IN_API PB_NEW(PbBuffer) inDnsDataTxtBufferAt(InDnsDataTxt* txt, int64_t index);
IN_API void inDnsDataTxtSetBufferAt(InDnsDataTxt** txt, int64_t index, PbBuffer* buf);
IN_API void inDnsDataTxtDelBufferAt(InDnsDataTxt** txt, int64_t index);

IN_API void inDnsDataTxtPrependBuffer(InDnsDataTxt** txt, PbBuffer* buf);
IN_API void inDnsDataTxtAppendBuffer(InDnsDataTxt** txt, PbBuffer* buf);
IN_API void inDnsDataTxtInsertBuffer(InDnsDataTxt** txt, int64_t index, PbBuffer* buf);
