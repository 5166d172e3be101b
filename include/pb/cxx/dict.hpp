#pragma once

#include <pb/pb_dict.h>
#include <pb/pb_vector.h>
#include <pb/cxx/view.hpp>

namespace pb {
namespace detail {

template <class Key, class Value>
std::pair<Key*, Value*> entryAs(PbDictEntry entry) {
    return {itemAs<Key>(entry.key), itemAs<Value>(entry.val)};
}

}  // namespace detail

/// `for (auto [name, module] : pb::entries<PbString, PbModule>(modules))`, in key order. Keys and values are borrowed;
/// one of another class aborts.
template <class Key = PbObj, class Value = PbObj>
auto entries(Ref<PbDict> dict) {
    const std::span items(pb___DictBacking(dict), pbDictLength(dict));
    return detail::View<PbDict, PbDictEntry, detail::entryAs<Key, Value>>(std::move(dict), items);
}

/// Makes a dictionary of entries that come in any order in O(n log n), where setting them one by one is quadratic.
class DictBuilder {
public:
    /// Among equal keys the one set last wins.
    void set(PbObj* key, PbObj* value) {
        pbVectorPrependObj(keys_.slot(), key);
        pbVectorPrependObj(values_.slot(), value);
    }

    Ref<PbDict> build() const { return pbDictCreateWithKeysAndValues(keys_, values_); }

private:
    Ref<PbVector> keys_ = pbVectorCreate();
    Ref<PbVector> values_ = pbVectorCreate();
};

}  // namespace pb
