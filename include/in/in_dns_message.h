/// A DNS message (RFC 1035); a copy-on-write value.
#pragma once

#include <in/in_dns_question_record.h>
#include <in/in_dns_resource_record.h>

#define IN_DNS_OPERATION_OK(operation) ((operation) >= 0 && (operation) <= 15)
#define IN_DNS_RESPONSE_OK(response) ((response) >= 0 && (response) <= 15)

PB_DECLARE_CLASS(IN_API, InDnsMessage, inDnsMessage);

/// A query with the id 0, no flags and no records.
IN_API PB_NEW(InDnsMessage) inDnsMessageCreate(void);
IN_API PB_NEW(InDnsMessage) inDnsMessageCreateFrom(InDnsMessage* source);

/// Null unless every record is well-formed; bytes after the last one are ignored. Names come in their Unicode form, and
/// a name of more than 255 octets, its pointers followed, is not well-formed.
IN_API PB_NEW(InDnsMessage) inDnsMessageTryDecode(PbBuffer* buffer);
/// Not offered: it aborts. The system's resolver builds the queries.
IN_API PB_NEW(PbBuffer) inDnsMessageEncode(InDnsMessage* msg);

/// 0 to 65535.
IN_API int64_t inDnsMessageId(InDnsMessage* msg);
IN_API void inDnsMessageSetId(InDnsMessage** msg, int64_t id);
/// False for a response.
IN_API bool inDnsMessageIsQuery(InDnsMessage* msg);
IN_API void inDnsMessageSetQuery(InDnsMessage** msg, bool query);
/// The header's OPCODE.
IN_API int64_t inDnsMessageOperation(InDnsMessage* msg);
IN_API void inDnsMessageSetOperation(InDnsMessage** msg, int64_t operation);
/// The header's RCODE.
IN_API int64_t inDnsMessageResponse(InDnsMessage* msg);
IN_API void inDnsMessageSetResponse(InDnsMessage** msg, int64_t response);

IN_API bool inDnsMessageAuthoritativeAnswer(InDnsMessage* msg);
IN_API void inDnsMessageSetAuthoritativeAnswer(InDnsMessage** msg, bool authoritativeAnswer);
IN_API bool inDnsMessageTruncation(InDnsMessage* msg);
IN_API void inDnsMessageSetTruncation(InDnsMessage** msg, bool truncation);
IN_API bool inDnsMessageRecursionDesired(InDnsMessage* msg);
IN_API void inDnsMessageSetRecursionDesired(InDnsMessage** msg, bool recursionDesired);
IN_API bool inDnsMessageRecursionAvailable(InDnsMessage* msg);
IN_API void inDnsMessageSetRecursionAvailable(InDnsMessage** msg, bool recursionAvailable);

// Each of the four sections holds up to 65535 records.

IN_API int64_t inDnsMessageQuestionLength(InDnsMessage* msg);
IN_API PB_NEW(InDnsQuestionRecord) inDnsMessageQuestionRecordAt(InDnsMessage* msg, int64_t index);
IN_API PB_NEW(PbVector) inDnsMessageQuestionVector(InDnsMessage* msg);
IN_API void inDnsMessageSetQuestionVector(InDnsMessage** msg, PbVector* questionVector);

IN_API int64_t inDnsMessageAnswerLength(InDnsMessage* msg);
IN_API PB_NEW(InDnsResourceRecord) inDnsMessageAnswerResourceRecordAt(InDnsMessage* msg, int64_t index);
IN_API PB_NEW(PbVector) inDnsMessageAnswerVector(InDnsMessage* msg);
IN_API void inDnsMessageSetAnswerVector(InDnsMessage** msg, PbVector* answerVector);

IN_API int64_t inDnsMessageAuthorityLength(InDnsMessage* msg);
IN_API PB_NEW(InDnsResourceRecord) inDnsMessageAuthorityResourceRecordAt(InDnsMessage* msg, int64_t index);
IN_API PB_NEW(PbVector) inDnsMessageAuthorityVector(InDnsMessage* msg);
IN_API void inDnsMessageSetAuthorityVector(InDnsMessage** msg, PbVector* authorityVector);

IN_API int64_t inDnsMessageAdditionalLength(InDnsMessage* msg);
IN_API PB_NEW(InDnsResourceRecord) inDnsMessageAdditionalResourceRecordAt(InDnsMessage* msg, int64_t index);
IN_API PB_NEW(PbVector) inDnsMessageAdditionalVector(InDnsMessage* msg);
IN_API void inDnsMessageSetAdditionalVector(InDnsMessage** msg, PbVector* additionalVector);
