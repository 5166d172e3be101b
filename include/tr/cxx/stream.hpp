#pragma once

#include <tr/tr.h>
#include <pb/cxx/format.hpp>

namespace tr {

/// The library tells only whether it wants the bulk of the traffic; where it does not, the lines that are costly to
/// build are left out too.
inline bool recording() {
    return trSystemAcceptsHighVolumeMessages();
}

/// Owns a trace stream. Formats are checked like those of pb::format, and are not carried out while nothing records.
/// An argument that is costly to make in the first place belongs behind `if (tr::recording())`.
class Stream {
public:
    /// Links the new stream below the anchor, if there is one.
    explicit Stream(const char* name, TrAnchor* anchor = nullptr) : stream_(trStreamCreateCstr(name, -1)) {
        if (anchor) {
            complete(anchor);
        }
    }

    operator TrStream*() const { return stream_; }

    void complete(TrAnchor* anchor) const { trAnchorComplete(anchor, stream_); }

    Ref<TrAnchor> anchor(int64_t kind = TR_ANCHOR_CHILD) const { return trAnchorCreate(stream_, kind); }
    Ref<TrAnchor> anchor(const char* annotation, int64_t kind = TR_ANCHOR_CHILD) const {
        return trAnchorCreateWithAnnotationCstr(stream_, kind, annotation, -1);
    }

    void text(const char* text) const { trStreamTextCstr(stream_, text, -1); }

    template <class First, class... Args>
    void text(pb::Format<First, Args...> format, First&& first, Args&&... args) const {
        trStreamTextFormatCstr(stream_, format.text, -1, pb::detail::toVararg(first), pb::detail::toVararg(args)...);
    }

    /// Marks the stream notable, then writes the line.
    void failure(const char* line) const {
        trStreamSetNotable(stream_);
        text(line);
    }

    template <class First, class... Args>
    void failure(pb::Format<First, Args...> format, First&& first, Args&&... args) const {
        trStreamSetNotable(stream_);
        text(format, std::forward<First>(first), std::forward<Args>(args)...);
    }

    void recovered() const { trStreamDelNotable(stream_); }

    template <class... Args>
    void message(int64_t level, PbBuffer* payload, pb::Format<Args...> format, Args&&... args) const {
        trStreamMessageFormatCstr(stream_, level, pb::obj(payload), format.text, -1, pb::detail::toVararg(args)...);
    }

    void configuration(const Ref<PbStore>& store) const { trStreamSetConfiguration(stream_, store); }

    void property(const char* name, const Ref<PbStore>& value) const {
        trStreamSetPropertyCstrStore(stream_, name, -1, value);
    }

    /// A property with a formatted value: `trace.property("inLocalTcpAddress", "%o", address)`.
    template <class First, class... Args>
    void property(const char* name, pb::Format<First, Args...> format, First&& first, Args&&... args) const {
        trStreamSetPropertyCstrStringFormatCstr(stream_, name, -1, format.text, -1, pb::detail::toVararg(first),
                                                pb::detail::toVararg(args)...);
    }

private:
    Ref<TrStream> stream_;
};

}  // namespace tr
