/// The names of an enumeration or a flag type, from one table:
///
///     constexpr pb::Name levelNames[] = {PB_NAME(PB_MESSAGE_LEVEL_NORMAL), PB_NAME(PB_MESSAGE_LEVEL_ERROR)};
///     constinit pb::EnumTable levels{levelNames};
///     PB_DEFINE_COMPONENT(pb___MessageLevel, levels);
#pragma once

#include <pb/pb_abort.h>
#include <pb/pb_enum.h>
#include <pb/pb_flagset.h>
#include <pb/cxx/component.hpp>
#include <pb/cxx/name_forms.hpp>

#define PB_NAME(constant)   \
    pb::Name {              \
#constant, constant \
    }

namespace pb {

struct Name {
    const char* text;
    int64_t value;
};

template <class Table, auto create, auto has, auto add, auto parseFunc, auto generateFunc>
class NameTable {
public:
    constexpr explicit NameTable(std::span<const Name> names) : names_(names) {}

    void start() {
        table_ = create();
        for (const Name& name : names_) {
            // A second row of one name would silently take the place of the first.
            PB_ASSERT_AS(!has(table_, name.text, -1), "!has( table_, name.text, -1 )");
            add(table_.slot(), name.text, -1, name.value);
        }
    }

    void stop() { table_ = nullptr; }

    int64_t parse(PbString* text) const {
        PB_ASSERT_AS(text, "pbs");
        return parseFunc(table_, text);
    }
    New<PbString> generate(int64_t value) const { return generateFunc(table_, value); }

private:
    std::span<const Name> names_;
    Global<Table> table_;
};

using EnumTable =
    NameTable<PbEnum, pbEnumCreate, pbEnumHasEnumerantCstr, pbEnumSetEnumerantCstr, pbEnumParse, pbEnumGenerate>;
using FlagTable = NameTable<PbFlagset, pbFlagsetCreate, pbFlagsetHasFlagCstr, pbFlagsetSetFlagCstr, pbFlagsetParse,
                            pbFlagsetGenerate>;

}  // namespace pb

/// `fromStringName` and `toStringName`, `<prefix>FromString` and `<prefix>ToString`, over a table, both through
/// `normalizeName`, `<prefix>Normalize`, so that a name or a value outside the type is dropped either way:
/// `PB_DEFINE_NAMES(inTcpFlagsFromString, inTcpFlagsToString, inTcpFlagsNormalize, flagTable);`.
#define PB_DEFINE_NAMES(fromStringName, toStringName, normalizeName, table)                                    \
    static_assert(pb::detail::isRenamedEnding(#toStringName, #fromStringName, "FromString", "ToString") &&     \
                      pb::detail::isRenamedEnding(#normalizeName, #fromStringName, "FromString", "Normalize"), \
                  "a names row takes <prefix>FromString, <prefix>ToString and <prefix>Normalize");             \
    int64_t fromStringName(PbString* text) {                                                                   \
        return normalizeName(table.parse(text));                                                               \
    }                                                                                                          \
    PB_NEW(PbString) toStringName(int64_t value) {                                                             \
        return table.generate(normalizeName(value));                                                           \
    }                                                                                                          \
    static_assert(true, "wants a semicolon")

/// `<prefix>FromString` and `<prefix>ToString` of an enumeration over a table. ToString aborts with `abortText`,
/// written whole so that it can be searched for, unless `ok` holds of its argument.
#define PB_DEFINE_CHECKED_NAMES(fromStringName, toStringName, table, ok, abortText)                      \
    static_assert(pb::detail::isRenamedEnding(#toStringName, #fromStringName, "FromString", "ToString"), \
                  "a names row takes <prefix>FromString and <prefix>ToString");                          \
    int64_t fromStringName(PbString* text) {                                                             \
        return table.parse(text);                                                                        \
    }                                                                                                    \
    PB_NEW(PbString) toStringName(int64_t value) {                                                       \
        PB_ASSERT_AS(ok(value), abortText);                                                              \
        return table.generate(value);                                                                    \
    }                                                                                                    \
    static_assert(true, "wants a semicolon")
