/*
 * Keeps the settings for decoding and encoding JSON, with defaults, storage and accessors all
 * driven by one table. Each integer option is a row with its key, domain and default, and an
 * options object holds an optional value per row plus the indent. The accessors come from a macro
 * that finds the row by key at compile time. Setters work on a slot and unshare the object first,
 * so that the shared default object can be given to every caller. It exists only between the
 * startup and the shutdown function.
 */
#include <pb/pb_json_options.h>

#include <pb/pb_charset.h>
#include <pb/pb_nlf_flags.h>
#include <pb/pb_unicode_normal_form.h>
#include <pb/cxx/object.hpp>
#include <pb/cxx/parse.hpp>
#include <pb/cxx/store.hpp>
#include <pb/cxx/string.hpp>

#include <algorithm>
#include <array>

#include "runtime/components.hpp"

namespace {

/// What values an option takes, and their text form.
struct Domain {
    int64_t (*accept)(int64_t value);             ///< Normalises the value, or aborts.
    int64_t (*fromString)(PbString* text);        ///< -1 for a text that does not read.
    PB_NEW(PbString) (*toString)(int64_t value);  ///< Null for a plain integer.
};

// Like acceptNormalForm, this has nothing to normalise and returns the value as it came. An
// invalid one is a mistake of the calling code and aborts.
int64_t acceptCharset(int64_t charset) {
    PB_ASSERT_AS(PB_CHARSET_OK(charset), "PB_CHARSET_OK( charset )");
    return charset;
}

int64_t acceptNormalForm(int64_t nf) {
    PB_ASSERT_AS(PB_UNICODE_NORMAL_FORM_OK(nf), "PB_UNICODE_NORMAL_FORM_OK( nf )");
    return nf;
}

/// The decoder recurses once per level, so the options hold no more levels than the stack takes.
int64_t acceptDepth(int64_t depth) {
    PB_ASSERT(depth >= 1);
    // A limit that is too high is lowered silently, while one below 1 aborts above.
    return std::min<int64_t>(depth, PB_JSON_MAX_DEPTH);
}

// Checks the range before it calls acceptDepth, whose assertion would otherwise abort on a text
// such as 0. It applies the cap as well, since pbJsonOptionsRestore stores the result without
// going through `accept`.
int64_t depthFromString(PbString* text) {
    const int64_t depth = pb::parseInt(pb::chars(text), -1).value_or(-1);
    return depth >= 1 ? acceptDepth(depth) : -1;
}

constexpr Domain jsonFlags = {pbJsonFlagsNormalize, pbJsonFlagsFromString, pbJsonFlagsToString};
constexpr Domain charsets = {acceptCharset, pbCharsetFromString, pbCharsetToString};
constexpr Domain charsetFlags = {pbCharsetFlagsNormalize, pbCharsetFlagsFromString, pbCharsetFlagsToString};
constexpr Domain nlfFlags = {pbNlfFlagsNormalize, pbNlfFlagsFromString, pbNlfFlagsToString};
constexpr Domain normalForms = {acceptNormalForm, pbUnicodeNormalFormFromString, pbUnicodeNormalFormToString};
// Without a toString, pbJsonOptionsStore writes the depth as an integer.
constexpr Domain depths = {acceptDepth, depthFromString, nullptr};

// One row of the table. The key names the option in a store and is also what indexOf searches for,
// so a renamed key must be changed in its DEFINE_OPTION too.
struct Option {
    const char* key;
    Domain domain;
    int64_t defaultValue;
};

/// All but the indent, which is no integer.
constexpr Option options[] = {
    {"flags", jsonFlags, 0},
    {"decodeCharset", charsets, PB_CHARSET_UTF_8},
    {"decodeCharsetFlags", charsetFlags, PB_CHARSET_FLAG_ABORT_ON_INVALID_CHARACTER},
    {"decodeMaxDepth", depths, 50},
    {"decodeNlfFlags", nlfFlags, PB_NLF_FLAGS_ALL},
    {"decodeUnicodeNormalForm", normalForms, PB_UNICODE_NORMAL_FORM_C},
    {"encodeCharset", charsets, PB_CHARSET_UTF_8},
    {"encodeCharsetFlags", charsetFlags, 0},
    {"encodeNlfFlags", nlfFlags, PB_NLF_FLAG_LF},
};
constexpr char indentKey[] = "encodeIndent";

// Runs at compile time only. A key that is not in the table would read past its end, which is not
// allowed in a constant expression, so a misspelt key does not compile.
consteval size_t indexOf(std::string_view key) {
    size_t index = 0;
    while (options[index].key != key) {
        ++index;
    }
    return index;
}

// The one object that pbJsonOptionsCreate returns each time. It has no values set, so all its
// options read as their defaults.
constinit pb::Global<PbJsonOptions> defaults;

}  // namespace

/// An option that is default has no value here.
struct PbJsonOptions : pb::Object<PbJsonOptions> {
    // One place for each row of `options`, at the same index. Rows may be reordered freely,
    // because the accessors find theirs by key.
    std::array<std::optional<int64_t>, std::size(options)> values;
    // Null stands for the default indent, which pbJsonOptionsEncodeIndent supplies.
    Ref<PbString> indent;

    // Only a missing value falls back to the table. A stored 0 counts as a value, so
    // decodeCharsetFlags set to 0 does not bring back its default flag.
    int64_t get(size_t index) const { return values[index].value_or(options[index].defaultValue); }
};
PB_DEFINE_CLASS(PbJsonOptions, pbJsonOptions, PB_JSON_OPTIONS);

void pb___JsonOptionsStartup() {
    defaults = pb::make<PbJsonOptions>();
}

void pb___JsonOptionsShutdown() {
    defaults = nullptr;
}

PB_NEW(PbJsonOptions) pbJsonOptionsCreate() {
    // No new object is made, so the caller must change it only through the setters, which unshare
    // it.
    return defaults.get();
}

PB_NEW(PbJsonOptions) pbJsonOptionsCreateFrom(PbJsonOptions* source) {
    return pb::copy(source);
}

// With `full` every option is written with its current value, otherwise only those that were set.
// The flag for locations is never written, since pbJsonFlagsToString removes it.
PB_NEW(PbStore) pbJsonOptionsStore(PbJsonOptions* opt, bool full) {
    PB_ASSERT(opt);
    Ref store = pbStoreCreate();
    for (size_t index = 0; index < std::size(options); ++index) {
        if (!full && !opt->values[index]) {
            continue;
        }
        if (const Option& option = options[index]; option.domain.toString) {
            pb::put(store, option.key, option.domain.toString(opt->get(index)));
        } else {
            pb::put(store, option.key, opt->get(index));
        }
    }
    if (full || opt->indent) {
        pb::put(store, indentKey, pbJsonOptionsEncodeIndent(opt));
    }
    return store;
}

PB_NEW(PbJsonOptions) pbJsonOptionsRestore(PbStore* store) {
    PB_ASSERT(store);
    // Starts from a fresh object and not from the shared defaults, because the fields are assigned
    // directly, without unsharing.
    Ref opt = pb::make<PbJsonOptions>();
    for (size_t index = 0; index < std::size(options); ++index) {
        // The texts are read by the same domain that wrote them. The `accept` functions are not
        // called here, so fromString alone has to deliver normalised values.
        opt->values[index] = pb::readEnum(store, options[index].key, options[index].domain.fromString);
    }
    opt->indent = pb::readText(store, indentKey);
    return opt;
}

/// The value of an option, its setting, whether it is left at its default, and the return to the default.
#define DEFINE_OPTION(option, setOption, isDefault, setDefault, key)                        \
    int64_t option(PbJsonOptions* opt) {                                                    \
        PB_ASSERT(opt);                                                                     \
        return opt->get(indexOf(key));                                                      \
    }                                                                                       \
    void setOption(PbJsonOptions** opt, int64_t value) {                                    \
        pb::unshare(opt).values[indexOf(key)] = options[indexOf(key)].domain.accept(value); \
    }                                                                                       \
    bool isDefault(PbJsonOptions* opt) {                                                    \
        PB_ASSERT(opt);                                                                     \
        return !opt->values[indexOf(key)];                                                  \
    }                                                                                       \
    void setDefault(PbJsonOptions** opt) {                                                  \
        pb::unshare(opt).values[indexOf(key)].reset();                                      \
    }                                                                                       \
    static_assert(true, "wants a semicolon")

// The setter stores what the domain accepts, so the getter may return another number than was
// passed: the packed flag alone is stored as 0. An option set to its default value still counts as
// set, so it is no longer reported as default and appears in a partial store.
DEFINE_OPTION(
    pbJsonOptionsFlags,
    pbJsonOptionsSetFlags,
    pbJsonOptionsFlagsDefault,
    pbJsonOptionsSetFlagsDefault,
    "flags");
// Applies to buffers only. pbJsonDecodeWithOptions reads it to make the string, and the string
// functions start behind that step.
DEFINE_OPTION(
    pbJsonOptionsDecodeCharset,
    pbJsonOptionsSetDecodeCharset,
    pbJsonOptionsDecodeCharsetDefault,
    pbJsonOptionsSetDecodeCharsetDefault,
    "decodeCharset");
// By default an invalid character makes the conversion fail, which the decoder reports as a
// charset error.
DEFINE_OPTION(
    pbJsonOptionsDecodeCharsetFlags,
    pbJsonOptionsSetDecodeCharsetFlags,
    pbJsonOptionsDecodeCharsetFlagsDefault,
    pbJsonOptionsSetDecodeCharsetFlagsDefault,
    "decodeCharsetFlags");
// Counts the containers and the value inside them, so 1 allows a lone scalar or an empty
// container, and the default of 50 allows a scalar inside 49 arrays.
DEFINE_OPTION(
    pbJsonOptionsDecodeMaxDepth,
    pbJsonOptionsSetDecodeMaxDepth,
    pbJsonOptionsDecodeMaxDepthDefault,
    pbJsonOptionsSetDecodeMaxDepthDefault,
    "decodeMaxDepth");
// The parser passes these to the location map, so they matter for locations only if those are
// enabled.
DEFINE_OPTION(
    pbJsonOptionsDecodeNlfFlags,
    pbJsonOptionsSetDecodeNlfFlags,
    pbJsonOptionsDecodeNlfFlagsDefault,
    pbJsonOptionsSetDecodeNlfFlagsDefault,
    "decodeNlfFlags");
DEFINE_OPTION(
    pbJsonOptionsDecodeUnicodeNormalForm,
    pbJsonOptionsSetDecodeUnicodeNormalForm,
    pbJsonOptionsDecodeUnicodeNormalFormDefault,
    pbJsonOptionsSetDecodeUnicodeNormalFormDefault,
    "decodeUnicodeNormalForm");
// Used after the text has been written, so the functions that encode to a string ignore it.
DEFINE_OPTION(
    pbJsonOptionsEncodeCharset,
    pbJsonOptionsSetEncodeCharset,
    pbJsonOptionsEncodeCharsetDefault,
    pbJsonOptionsSetEncodeCharsetDefault,
    "encodeCharset");
DEFINE_OPTION(
    pbJsonOptionsEncodeCharsetFlags,
    pbJsonOptionsSetEncodeCharsetFlags,
    pbJsonOptionsEncodeCharsetFlagsDefault,
    pbJsonOptionsSetEncodeCharsetFlagsDefault,
    "encodeCharsetFlags");
// Read for the indented layout only. Packed and single-line text contain no line break of their
// own.
DEFINE_OPTION(
    pbJsonOptionsEncodeNlfFlags,
    pbJsonOptionsSetEncodeNlfFlags,
    pbJsonOptionsEncodeNlfFlagsDefault,
    pbJsonOptionsSetEncodeNlfFlagsDefault,
    "encodeNlfFlags");

PB_NEW(PbString) pbJsonOptionsEncodeIndent(PbJsonOptions* opt) {
    PB_ASSERT(opt);
    // The tab is made on demand, so `indent` stays null and the option still counts as default.
    return opt->indent ? opt->indent : pb::string("\t");
}

void pbJsonOptionsSetEncodeIndent(PbJsonOptions** opt, PbString* indent) {
    // Null is refused because it would mean the default. An empty string is a real setting and
    // gives lines without indentation.
    PB_ASSERT(indent);
    pb::unshare(opt).indent = indent;
}

bool pbJsonOptionsEncodeIndentDefault(PbJsonOptions* opt) {
    PB_ASSERT(opt);
    return !opt->indent;
}

void pbJsonOptionsSetEncodeIndentDefault(PbJsonOptions** opt) {
    pb::unshare(opt).indent = nullptr;
}
