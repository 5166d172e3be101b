/*
 * Turns text into IP addresses and addresses back into text. The parsers split the trimmed text
 * into views and scan each part as a number, and text that does not fit gives null. One parser
 * reads four decimal bytes both for version 4 and for a dotted quad that ends version 6 text. In
 * the other direction a version 6 address becomes eight 16-bit groups, joined either in full or
 * with the longest run of zeros cut out.
 */
#include <in/in_address.h>

#include <iri/iri.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "base/address.hpp"
#include "base/scan.hpp"

namespace {

constexpr size_t groupCount = 8;

using Parts = std::vector<std::u32string_view>;
using Groups = std::array<int64_t, groupCount>;

Ref<PbString> trimmed(PbString* text) {
    Ref copy = text;
    pbStringTrim(copy.slot());
    return copy;
}

std::optional<std::array<uint8_t, 4>> parseDottedQuad(std::u32string_view text) {
    std::array<uint8_t, 4> bytes;
    const Parts parts = in::split(text, U'.', bytes.size());
    for (size_t index = 0; index < bytes.size(); ++index) {
        const auto byte = index < parts.size() ? in::scanNumber(parts[index], 10, 0, 0xFF) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        bytes[index] = *byte;
    }
    return bytes;
}

/// Replaces the empty parts that "::" leaves by zero groups. False if there is no room for one.
bool fillGap(Parts& parts) {
    // The caller makes sure of at least three parts. "fe80::1" splits into "fe80", "" and "1"; the
    // empty part goes and six zero groups take its place. A gap at the start or end leaves two
    // empty parts, as in "::1", so both go and seven zeros come in.
    auto gap = parts.end();
    if (parts[0].empty() && parts[1].empty()) {
        gap = parts.erase(parts.begin(), parts.begin() + 2);
    } else if (parts.back().empty() && parts[parts.size() - 2].empty()) {
        gap = parts.erase(parts.end() - 2, parts.end());
    } else if (const auto inner = std::find(parts.begin() + 1, parts.end() - 1, U""); inner != parts.end() - 1) {
        gap = parts.erase(inner);
    } else {
        return true;
    }
    // With eight parts left the gap would stand for no group at all: "1:2:3:4:5:6:7::8" splits
    // into nine parts and fails here.
    if (parts.size() >= groupCount) {
        return false;
    }
    parts.insert(gap, groupCount - parts.size(), U"0");
    return true;
}

// Reads all sixteen bytes, so the address must be version 6.
Groups groupsOf(InAddress* address) {
    Groups groups;
    for (size_t index = 0; index < groupCount; ++index) {
        groups[index] = address->bytes[2 * index] << 8 | address->bytes[2 * index + 1];
    }
    return groups;
}

// The span points into `groups`, which must outlive it. Only a strictly longer run replaces the
// longest, so the first of equal runs wins. Empty if no group is zero.
std::span<const int64_t> firstLongestZeroRun(const Groups& groups) {
    std::span<const int64_t> longest;
    for (auto start = groups.begin(); start != groups.end(); ++start) {
        const std::span run(start, std::find_if(start, groups.end(), [](int64_t group) { return group != 0; }));
        longest = run.size() > longest.size() ? run : longest;
    }
    return longest;
}

Ref<PbString> joinGroups(std::span<const int64_t> groups, int64_t digits) {
    Ref text = pbStringCreate();
    // By reference, because the first group is told by its place in memory; a copy would get a
    // colon too.
    for (const int64_t& group : groups) {
        pbStringAppend(text.slot(), pb::format("%lc%^0*!16i", &group == groups.data() ? "" : ":", digits, group));
    }
    return text;
}

Ref<PbString> dottedQuad(InAddress* address) {
    return pb::format("%i.%i.%i.%i", address->bytes[0], address->bytes[1], address->bytes[2], address->bytes[3]);
}

}  // namespace

PB_NEW(InAddress) inAddressTryCreateV4FromString(PbString* text) {
    const std::optional bytes = parseDottedQuad(pb::chars(trimmed(text)));
    return bytes ? inAddressCreateV4(bytes->data()) : nullptr;
}

PB_NEW(InAddress) inAddressTryCreateV6FromString(PbString* text) {
    // The parts are views into this string, so it has to live until the last group is scanned.
    const Ref whole = trimmed(text);
    // This would split into three empty parts, and filling the gap would still leave one of them.
    if (pb::chars(whole) == U"::") {
        return inAddressCreate(IN_ADDRESS_VERSION_6);
    }
    // Nine parts can be right, as in "1:2:3:4:5:6:7::", so ten are asked for to make an excess
    // visible.
    Parts parts = in::split(pb::chars(whole), U':', groupCount + 2);
    if (parts.size() < 3 || parts.size() > groupCount + 1) {
        return nullptr;
    }
    // A dotted quad at the end stands in for two groups.
    const std::optional quad = parseDottedQuad(parts.back());
    if (quad) {
        parts.back() = U"0";
        parts.push_back(U"0");
    }
    if ((quad && parts.size() > groupCount) || !fillGap(parts) || parts.size() != groupCount) {
        return nullptr;
    }

    uint8_t bytes[16];
    for (size_t index = 0; index < groupCount; ++index) {
        const std::optional group = in::scanNumber(parts[index], 16, 0, 0xFFFF);
        if (!group) {
            return nullptr;
        }
        bytes[2 * index] = *group >> 8;
        bytes[2 * index + 1] = *group & 0xFF;
    }
    if (quad) {
        std::ranges::copy(*quad, bytes + 12);
    }
    return inAddressCreateV6(bytes);
}

PB_NEW(InAddress) inAddressTryCreateFromString(PbString* text) {
    if (Ref address = inAddressTryCreateV4FromString(text)) {
        return address;
    }
    return inAddressTryCreateV6FromString(text);
}

PB_NEW(InAddress) inAddressTryCreateFromChars(const PbChar* text, int64_t length) {
    return inAddressTryCreateFromString(length == -1 ? pb::string(text)
                                                     : Ref(pbStringCreateFromCharsCopy(text, length)));
}

PB_NEW(InAddress) inAddressTryCreateFromCstr(const char* text, int64_t length) {
    return inAddressTryCreateFromString(Ref(pbStringCreateFromCstr(text, length)));
}

PB_NEW(InAddress) inAddressTryCreateFromWcstr(const wchar_t* text, int64_t length) {
    return inAddressTryCreateFromString(Ref(pbStringCreateFromWcstr(text, length)));
}

PB_NEW(InAddress) inAddressTryCreateFromHost(PbString* host) {
    if (!iriGensValidatePart(IRI_GENS_PART_HOST, host)) {
        return nullptr;
    }
    const std::u32string_view text = pb::chars(host);
    // A lone "[" does not end with "]", so there are at least two characters here and the length
    // below cannot wrap.
    if (text.starts_with(U'[') && text.ends_with(U']')) {
        return inAddressTryCreateV6FromString(pb::string(text.substr(1, text.size() - 2)));
    }
    return inAddressTryCreateV4FromString(host);
}

PB_NEW(PbString) inAddressToStringShrink(InAddress* address) {
    if (inAddressIsV4(address)) {
        return dottedQuad(address);
    }
    const Groups groups = groupsOf(address);
    const std::span zeros = firstLongestZeroRun(groups);
    if (zeros.empty()) {
        return joinGroups(groups, 1);
    }
    // For fe80::1 the run starts at 1 and has six groups, which leaves "fe80" before it and "1"
    // after. A run at either end leaves that side empty.
    const size_t start = zeros.data() - groups.data();
    return pb::format("%s::%s", joinGroups(std::span(groups).first(start), 1),
                      joinGroups(std::span(groups).subspan(start + zeros.size()), 1));
}

PB_NEW(PbString) inAddressToStringExpand(InAddress* address) {
    return inAddressIsV4(address) ? dottedQuad(address) : joinGroups(groupsOf(address), 4);
}

PB_NEW(PbString) inAddressToHost(InAddress* address) {
    return inAddressIsV4(address) ? dottedQuad(address) : pb::format("[%o]", address);
}
