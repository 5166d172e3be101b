#include "dns/message_reader.hpp"

#include <in/in_dns_idna.h>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <vector>

namespace in {
namespace {

constexpr uint8_t maxLabelOctets = 63;
constexpr size_t maxNameOctets = 255;
constexpr uint8_t pointerTag = 0xC0;

}  // namespace

std::span<const uint8_t> MessageReader::bytes(size_t count) {
    if (!require(count <= message_.size() - offset_)) {
        return {};
    }
    return message_.subspan(std::exchange(offset_, offset_ + count), count);
}

uint32_t MessageReader::number(size_t size) {
    uint32_t value = 0;
    for (const uint8_t byte : bytes(size)) {
        value = value << 8 | byte;
    }
    return value;
}

int32_t MessageReader::seconds() {
    const int32_t value = i32();
    return require(value >= 0) ? value : 0;
}

Ref<PbString> MessageReader::name() {
    Ref name = nameOrRoot();
    require(name != nullptr);
    return name;
}

Ref<PbString> MessageReader::nameOrRoot() {
    struct Piece {
        size_t offset;
        size_t start;
        size_t octetsBefore;
    };
    std::vector<Piece> pieces;
    PartialName partial;
    for (bool more = true; more && ok_;) {
        pieces.push_back({offset_, partial.text.empty() ? 0 : partial.text.size() + 1, partial.octets});
        more = extend(partial);
        require(partial.octets <= maxNameOctets);
    }

    const Ref name = pb::string(partial.text);
    const bool isRoot = partial.text.empty();
    if (!require(isRoot || inDnsIdnaDomainNameOk(name))) {
        return nullptr;
    }
    for (const auto& [offset, start, octetsBefore] : pieces) {
        suffixes_[offset] = {name, std::min(start, partial.text.size()), partial.octets - octetsBefore};
    }
    return isRoot ? nullptr : name;
}

bool MessageReader::extend(PartialName& name) {
    const uint8_t head = u8();
    if (head >= pointerTag) {
        const auto target = suffixes_.find((head - pointerTag) << 8 | u8());
        if (require(target != suffixes_.end())) {
            const Suffix& suffix = target->second;
            name.append(pb::chars(suffix.name).substr(suffix.start), suffix.octets);
        }
        return false;
    }

    require(head <= maxLabelOctets);
    const std::span utf8 = bytes(head);
    const Ref label = pb::string({reinterpret_cast<const char*>(utf8.data()), utf8.size()});
    if (pbStringLength(label) == 0) {
        name.append({}, 1 + head);
        return false;
    }
    if (require(inDnsIdnaLabelOk(label))) {
        name.append(pb::chars(Ref(inDnsIdnaLabelToUnicode(label))), 1 + head);
    }
    return true;
}

void MessageReader::PartialName::append(std::u32string_view labels, size_t labelOctets) {
    if (!text.empty() && !labels.empty()) {
        text += U'.';
    }
    text += labels;
    octets += labelOctets;
}

}  // namespace in
