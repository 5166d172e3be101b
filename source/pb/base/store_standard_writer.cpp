/*
 * Writes a store in the standard text encoding, as UTF-8. One Writer collects the whole text;
 * writeEntries, writeEntry and writeBlock call each other to go down the nested stores, carrying
 * the indent along. Keyed stores have their values lined up in a column.
 */
#include "base/store_standard.hpp"

#include <pb/pb_charset.h>
#include <pb/pb_unicode.h>
#include <pb/cxx/format.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>

#include "base/store.hpp"

namespace {

constexpr size_t indentWidth = 4;

bool isArray(PbStore* store) {
    return pbStoreHints(store) & PB_STORE_HINT_ARRAY;
}

/// Whether the entry is written on more than one line.
bool isBlock(PbObj* entry) {
    // An empty store is not a block; it is written as {} or [] on the line of its address.
    return pb::is<PbStore>(entry) && pbStoreLength(pbStoreFrom(entry)) > 0;
}

size_t longestAddress(PbStore* store) {
    int64_t longest = 0;
    for (int64_t index = 0; index < pbStoreLength(store); ++index) {
        longest = std::max(longest, pbStringLength(Ref(pbStoreAddressAt(store, index))));
    }
    return static_cast<size_t>(longest);
}

class Writer {
public:
    Ref<PbString> write(PbStore* store) {
        // An outermost array needs its brackets, because the reader takes a document without any
        // as a keyed store. A keyed one goes without braces, and if empty gives an empty text.
        if (isArray(store)) {
            writeBlock(store, 0);
            text_ += U'\n';
        } else {
            writeEntries(store, 0);
        }
        return pb::string(text_);
    }

private:
    void writeEntries(PbStore* store, size_t indent) {
        // One space past the longest address. With a and port the column is 5, so a is followed by
        // four spaces and port by one.
        const size_t column = isArray(store) ? 0 : longestAddress(store) + 1;
        for (int64_t index = 0; index < pbStoreLength(store); ++index) {
            PbObj* entry = pb___StoreEntryAt(store, index);
            text_.append(indent, U' ');
            if (!isArray(store)) {
                const Ref address = pbStoreAddressAt(store, index);
                text_ += pb::chars(address);
                // A block's bracket follows its address after a single space, as aligning it would
                // gain nothing for the lines below; an empty store is aligned like a value.
                text_.append(isBlock(entry) ? 1 : column - pb::chars(address).size(), U' ');
            }
            writeEntry(entry, indent);
            text_ += U'\n';
        }
    }

    void writeEntry(PbObj* entry, size_t indent) {
        if (isBlock(entry)) {
            writeBlock(pbStoreFrom(entry), indent);
        } else if (pb::is<PbStore>(entry)) {
            text_ += isArray(pbStoreFrom(entry)) ? U"[]" : U"{}";
        } else {
            writeValue(*pb::as<pb::StoreValue>(entry));
        }
    }

    void writeBlock(PbStore* store, size_t indent) {
        text_ += isArray(store) ? U"[\n" : U"{\n";
        writeEntries(store, indent + indentWidth);
        text_.append(indent, U' ');
        text_ += isArray(store) ? U']' : U'}';
    }

    void writeValue(const pb::StoreValue& value) {
        if (value.hints == PB___STORE_VALUE_HINT_NULL) {
            text_ += U"null";
        } else if (value.isLiteral()) {
            text_ += pb::chars(value.text);
        } else {
            // Quotes keep the reader from taking text such as 12 or true for a number or a bool.
            writeString(pb::chars(value.text));
        }
    }

    void writeString(std::u32string_view string) {
        text_ += U'"';
        for (const PbChar ch : string) {
            // Either character left bare would end the string or start an escape when read back.
            if (ch == U'"' || ch == U'\\') {
                text_ += {U'\\', ch};
            } else if (pbUnicodeIsOtherControl(ch) || pbUnicodeIsOtherSurrogate(ch)) {
                // A surrogate too, as UTF-8 cannot hold one.
                text_ += pb::chars(pb::format("\\%^06!16i", int64_t{ch}));
            } else {
                text_ += ch;
            }
        }
        text_ += U'"';
    }

    std::u32string text_;
};

}  // namespace

Ref<PbBuffer> pb___StoreEncodeStandard(PbStore* store) {
    return pbCharsetConvertStringToBuffer(PB_CHARSET_UTF_8, Writer().write(store));
}
