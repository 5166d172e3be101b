#include <in/in_dns_message.h>

#include <pb/pb_vector.h>
#include <pb/cxx/object.hpp>

struct InDnsMessage : pb::Object<InDnsMessage> {
    int64_t id = 0;
    bool query = true;
    int64_t operation = 0;
    int64_t response = 0;
    bool authoritativeAnswer = false;
    bool truncation = false;
    bool recursionDesired = false;
    bool recursionAvailable = false;
    Ref<PbVector> questionVector = pbVectorCreate();
    Ref<PbVector> answerVector = pbVectorCreate();
    Ref<PbVector> authorityVector = pbVectorCreate();
    Ref<PbVector> additionalVector = pbVectorCreate();
};
PB_DEFINE_CLASS(InDnsMessage, inDnsMessage, IN_DNS_MESSAGE);

PB_DEFINE_CREATE(InDnsMessage, inDnsMessageCreate, inDnsMessageCreateFrom);

// Messages are only ever decoded: the resolver builds its queries with the system's own functions, so asking for an
// encoding is misuse.
PB_NEW(PbBuffer) inDnsMessageEncode(InDnsMessage*) {
    PB_ABORT("inDnsMessageEncode() not implemented");
}

int64_t inDnsMessageId(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->id;
}

void inDnsMessageSetId(InDnsMessage** msg, int64_t id) {
    PB_ASSERT_AS(id >= 0 && id <= 65535, "id>=0 && id<=65535");
    pb::unshare(msg).id = id;
}

bool inDnsMessageIsQuery(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->query;
}

void inDnsMessageSetQuery(InDnsMessage** msg, bool query) {
    pb::unshare(msg).query = query;
}

int64_t inDnsMessageOperation(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->operation;
}

void inDnsMessageSetOperation(InDnsMessage** msg, int64_t operation) {
    PB_ASSERT_AS(IN_DNS_OPERATION_OK(operation), "IN_DNS_OPERATION_OK( operation )");
    pb::unshare(msg).operation = operation;
}

int64_t inDnsMessageResponse(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->response;
}

void inDnsMessageSetResponse(InDnsMessage** msg, int64_t response) {
    PB_ASSERT_AS(IN_DNS_RESPONSE_OK(response), "IN_DNS_RESPONSE_OK( response )");
    pb::unshare(msg).response = response;
}

bool inDnsMessageAuthoritativeAnswer(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->authoritativeAnswer;
}

void inDnsMessageSetAuthoritativeAnswer(InDnsMessage** msg, bool authoritativeAnswer) {
    pb::unshare(msg).authoritativeAnswer = authoritativeAnswer;
}

bool inDnsMessageTruncation(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->truncation;
}

void inDnsMessageSetTruncation(InDnsMessage** msg, bool truncation) {
    pb::unshare(msg).truncation = truncation;
}

bool inDnsMessageRecursionDesired(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->recursionDesired;
}

void inDnsMessageSetRecursionDesired(InDnsMessage** msg, bool recursionDesired) {
    pb::unshare(msg).recursionDesired = recursionDesired;
}

bool inDnsMessageRecursionAvailable(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->recursionAvailable;
}

void inDnsMessageSetRecursionAvailable(InDnsMessage** msg, bool recursionAvailable) {
    pb::unshare(msg).recursionAvailable = recursionAvailable;
}

int64_t inDnsMessageQuestionLength(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return pbVectorLength(msg->questionVector);
}

PB_NEW(PbVector) inDnsMessageQuestionVector(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->questionVector;
}

void inDnsMessageSetQuestionVector(InDnsMessage** msg, PbVector* questionVector) {
    PB_ASSERT_AS(pbVectorContainsOnly(questionVector, inDnsQuestionRecordSort()),
                 "pbVectorContainsOnly( questionVector, inDnsQuestionRecordSort() )");
    PB_ASSERT_AS(pbVectorLength(questionVector) <= 65535, "pbVectorLength( questionVector ) <= 65535");
    pb::unshare(msg).questionVector = questionVector;
}

int64_t inDnsMessageAnswerLength(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return pbVectorLength(msg->answerVector);
}

PB_NEW(PbVector) inDnsMessageAnswerVector(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->answerVector;
}

void inDnsMessageSetAnswerVector(InDnsMessage** msg, PbVector* answerVector) {
    PB_ASSERT_AS(pbVectorContainsOnly(answerVector, inDnsResourceRecordSort()),
                 "pbVectorContainsOnly( answerVector, inDnsResourceRecordSort() )");
    PB_ASSERT_AS(pbVectorLength(answerVector) <= 65535, "pbVectorLength( answerVector ) <= 65535");
    pb::unshare(msg).answerVector = answerVector;
}

int64_t inDnsMessageAuthorityLength(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return pbVectorLength(msg->authorityVector);
}

PB_NEW(PbVector) inDnsMessageAuthorityVector(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->authorityVector;
}

void inDnsMessageSetAuthorityVector(InDnsMessage** msg, PbVector* authorityVector) {
    PB_ASSERT_AS(pbVectorContainsOnly(authorityVector, inDnsResourceRecordSort()),
                 "pbVectorContainsOnly( authorityVector, inDnsResourceRecordSort() )");
    PB_ASSERT_AS(pbVectorLength(authorityVector) <= 65535, "pbVectorLength( authorityVector ) <= 65535");
    pb::unshare(msg).authorityVector = authorityVector;
}

int64_t inDnsMessageAdditionalLength(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return pbVectorLength(msg->additionalVector);
}

PB_NEW(PbVector) inDnsMessageAdditionalVector(InDnsMessage* msg) {
    PB_ASSERT(msg);
    return msg->additionalVector;
}

void inDnsMessageSetAdditionalVector(InDnsMessage** msg, PbVector* additionalVector) {
    PB_ASSERT_AS(pbVectorContainsOnly(additionalVector, inDnsResourceRecordSort()),
                 "pbVectorContainsOnly( additionalVector, inDnsResourceRecordSort() )");
    PB_ASSERT_AS(pbVectorLength(additionalVector) <= 65535, "pbVectorLength( additionalVector ) <= 65535");
    pb::unshare(msg).additionalVector = additionalVector;
}

PB_NEW(InDnsQuestionRecord) inDnsMessageQuestionRecordAt(InDnsMessage* msg, int64_t index) {
    PB_ASSERT(msg);
    return pb::as<InDnsQuestionRecord>(pbVectorObjAt(msg->questionVector, index));
}

PB_NEW(InDnsResourceRecord) inDnsMessageAnswerResourceRecordAt(InDnsMessage* msg, int64_t index) {
    PB_ASSERT(msg);
    return pb::as<InDnsResourceRecord>(pbVectorObjAt(msg->answerVector, index));
}

PB_NEW(InDnsResourceRecord) inDnsMessageAuthorityResourceRecordAt(InDnsMessage* msg, int64_t index) {
    PB_ASSERT(msg);
    return pb::as<InDnsResourceRecord>(pbVectorObjAt(msg->authorityVector, index));
}

PB_NEW(InDnsResourceRecord) inDnsMessageAdditionalResourceRecordAt(InDnsMessage* msg, int64_t index) {
    PB_ASSERT(msg);
    return pb::as<InDnsResourceRecord>(pbVectorObjAt(msg->additionalVector, index));
}
