#include <in/in_dns_message.h>

#include <pb/pb_vector.h>
#include <pb/cxx/buffer.hpp>

#include "dns/message_reader.hpp"

using in::MessageReader;

// After a fault, which the reader remembers, what these functions make is null or incomplete.
namespace {

Ref<InAddress> readAddress(MessageReader& reader, size_t length) {
    const std::span bytes = reader.bytes(length);
    return reader.ok() ? inAddressTryCreateFromBuffer(pb::buffer(bytes)) : nullptr;
}

Ref<InDnsDataMx> readMx(MessageReader& reader) {
    const int64_t preference = reader.u16();
    const Ref exchange = reader.name();
    return reader.ok() ? inDnsDataMxCreate(preference, exchange) : nullptr;
}

Ref<InDnsDataSoa> readSoa(MessageReader& reader) {
    const Ref mname = reader.name();
    const Ref rname = reader.name();
    const int64_t serial = reader.i32();
    const int64_t refresh = reader.seconds();
    const int64_t retry = reader.seconds();
    const int64_t expire = reader.seconds();
    const int64_t minimum = reader.seconds();
    return reader.ok() ? inDnsDataSoaCreate(mname, rname, serial, refresh, retry, expire, minimum) : nullptr;
}

Ref<InDnsDataTxt> readTxt(MessageReader& reader, size_t length) {
    Ref txt = inDnsDataTxtCreate();
    for (const size_t end = reader.offset() + length; reader.ok() && reader.offset() < end;) {
        inDnsDataTxtAppendBuffer(txt.slot(), pb::buffer(reader.bytes(reader.u8())));
    }
    return reader.ok() ? txt : nullptr;
}

Ref<InDnsDataInSrv> readSrv(MessageReader& reader) {
    const int64_t priority = reader.u16();
    const int64_t weight = reader.u16();
    const int64_t port = reader.u16();
    const Ref target = reader.nameOrRoot();
    return reader.ok() ? inDnsDataInSrvCreate(priority, weight, port, target) : nullptr;
}

void readData(MessageReader& reader, size_t length, Ref<InDnsResourceRecord>& record) {
    const int64_t cls = inDnsResourceRecordClass(record);
    const auto setInAnyClass = [&](auto set, const auto& data) {
        if (reader.ok()) {
            set(record.slot(), cls, data);
        }
    };
    const auto setInClassIn = [&](auto set, const auto& data) {
        if (reader.require(cls == IN_DNS_RECORD_CLASS_IN)) {
            set(record.slot(), data);
        }
    };

    switch (inDnsResourceRecordType(record)) {
    case IN_DNS_RECORD_TYPE_A:
        return setInClassIn(inDnsResourceRecordSetInA, readAddress(reader, 4));
    case IN_DNS_RECORD_TYPE_AAAA:
        return setInClassIn(inDnsResourceRecordSetInAaaa, readAddress(reader, 16));
    case IN_DNS_RECORD_TYPE_SRV:
        return setInClassIn(inDnsResourceRecordSetInSrv, readSrv(reader));
    case IN_DNS_RECORD_TYPE_CNAME:
        return setInAnyClass(inDnsResourceRecordSetCname, reader.name());
    case IN_DNS_RECORD_TYPE_NS:
        return setInAnyClass(inDnsResourceRecordSetNs, reader.name());
    case IN_DNS_RECORD_TYPE_PTR:
        return setInAnyClass(inDnsResourceRecordSetPtr, reader.name());
    case IN_DNS_RECORD_TYPE_MX:
        return setInAnyClass(inDnsResourceRecordSetMx, readMx(reader));
    case IN_DNS_RECORD_TYPE_SOA:
        return setInAnyClass(inDnsResourceRecordSetSoa, readSoa(reader));
    case IN_DNS_RECORD_TYPE_TXT:
        return setInAnyClass(inDnsResourceRecordSetTxt, readTxt(reader, length));
    default:
        reader.bytes(length);
    }
}

Ref<InDnsResourceRecord> readResourceRecord(MessageReader& reader) {
    const Ref name = reader.nameOrRoot();
    const int64_t type = reader.u16();
    const int64_t cls = reader.u16();
    const int64_t ttl = reader.seconds();
    const size_t length = reader.u16();
    const size_t end = reader.offset() + length;

    Ref record = in___DnsResourceRecordCreate(name, type, cls, ttl);
    readData(reader, length, record);
    return reader.require(reader.offset() == end) ? record : nullptr;
}

Ref<InDnsQuestionRecord> readQuestion(MessageReader& reader) {
    const Ref name = reader.nameOrRoot();
    const int64_t type = reader.u16();
    const int64_t cls = reader.u16();
    return reader.ok() ? inDnsQuestionRecordCreate(name, type, cls) : nullptr;
}

/// The records up to the first fault.
template <class Record>
Ref<PbVector> readSection(MessageReader& reader, int64_t count, Ref<Record> (*readRecord)(MessageReader&)) {
    Ref records = pbVectorCreate();
    for (; count > 0 && reader.ok(); --count) {
        if (const Ref record = readRecord(reader)) {
            pbVectorAppendObj(records.slot(), record.obj());
        }
    }
    return records;
}

void setFlags(Ref<InDnsMessage>& message, uint16_t flags) {
    inDnsMessageSetQuery(message.slot(), !(flags & 0x8000));
    inDnsMessageSetOperation(message.slot(), (flags & 0x7800) >> 11);
    inDnsMessageSetAuthoritativeAnswer(message.slot(), flags & 0x0400);
    inDnsMessageSetTruncation(message.slot(), flags & 0x0200);
    inDnsMessageSetRecursionDesired(message.slot(), flags & 0x0100);
    inDnsMessageSetRecursionAvailable(message.slot(), flags & 0x0080);
    inDnsMessageSetResponse(message.slot(), flags & 0x000F);
}

}  // namespace

PB_NEW(InDnsMessage) inDnsMessageTryDecode(PbBuffer* buffer) {
    PB_ASSERT(buffer);
    MessageReader reader(pb::bytes(buffer));
    Ref message = inDnsMessageCreate();

    inDnsMessageSetId(message.slot(), reader.u16());
    setFlags(message, reader.u16());
    const int64_t questions = reader.u16();
    const int64_t answers = reader.u16();
    const int64_t authorities = reader.u16();
    const int64_t additionals = reader.u16();

    inDnsMessageSetQuestionVector(message.slot(), readSection(reader, questions, readQuestion));
    inDnsMessageSetAnswerVector(message.slot(), readSection(reader, answers, readResourceRecord));
    inDnsMessageSetAuthorityVector(message.slot(), readSection(reader, authorities, readResourceRecord));
    inDnsMessageSetAdditionalVector(message.slot(), readSection(reader, additionals, readResourceRecord));
    return reader.ok() ? message : nullptr;
}
