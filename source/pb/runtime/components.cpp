#include "runtime/components.hpp"

namespace {

const pb::Component tagComponents[] = {
    PB_COMPONENT(pb___TagColor),
    PB_COMPONENT(pb___TagMatchType),
    PB_COMPONENT(pb___TagRewriteOperationType),
    PB_COMPONENT(pb___TagSet),
};

void startTags() {
    pb::startInOrder(tagComponents);
}

/// Unlike all others, these stop in the order in which they started.
void stopTags() {
    for (const pb::Component& component : tagComponents) {
        component.shutdown();
    }
}

/// A component may use every one above it. An empty row stands for a part that keeps nothing, and so has nothing to
/// start.
const pb::Component components[] = {
    PB_COMPONENT(pb___Mem),
    PB_COMPONENT(pb___Unique),
    {pb___TimestampStartup, nullptr},
    PB_COMPONENT(pb___Obj),
    {},  // Stack traces: the symbolizer keeps nothing between captures.
    PB_COMPONENT(pb___ExecEncapsulate),
    PB_COMPONENT(pb___String),
    PB_COMPONENT(pb___Buffer),
    PB_COMPONENT(pb___Vector),
    PB_COMPONENT(pb___Dict),
    PB_COMPONENT(pb___Generation),
    PB_COMPONENT(pb___FormatFlags),
    {},  // Format: the texts of truth values are literals.
    PB_COMPONENT(pb___BoxedNull),
    PB_COMPONENT(pb___BoxedBool),
    PB_COMPONENT(pb___StoreHints),
    PB_COMPONENT(pb___StoreValueHints),
    PB_COMPONENT(pb___StoreValue),
    PB_COMPONENT(pb___StoreEncoding),
    PB_COMPONENT(pb___Store),
    PB_COMPONENT(pb___StoreDecodeErrorCode),
    PB_COMPONENT(pb___Time),
    PB_COMPONENT(pb___Timezone),
    PB_COMPONENT(pb___Random),
    PB_COMPONENT(pb___RuntimeFlags),
    PB_COMPONENT(pb___RuntimePath),
    PB_COMPONENT(pb___RuntimeOs),
    PB_COMPONENT(pb___RuntimeHardware),
    PB_COMPONENT(pb___RuntimeVariant),
    PB_COMPONENT(pb___UnicodeNormalForm),
    {},  // General categories: their names are looked up in a constant table.
    {},  // Canonical combining classes: likewise.
    {},  // Decomposition types: likewise.
    {},  // Scripts: likewise.
    PB_COMPONENT(pb___CharsetFlags),
    PB_COMPONENT(pb___Charset),
    PB_COMPONENT(pb___PathFlags),
    PB_COMPONENT(pb___PathDirectoryListFlags),
    {},  // Paths: the texts that encoding needs are literals.
    PB_COMPONENT(pb___HeaderDecodeErrorCode),
    PB_COMPONENT(pb___MessageLevel),
    PB_COMPONENT(pb___NlfFlags),
    PB_COMPONENT(pb___RuntimeComputerName),
    PB_COMPONENT(pb___RuntimeComputerInfo),
    PB_COMPONENT(pb___RuntimeUserInformation),
    PB_COMPONENT(pb___JsonFlags),
    PB_COMPONENT(pb___JsonType),
    PB_COMPONENT(pb___JsonValue),
    PB_COMPONENT(pb___JsonOptions),
    PB_COMPONENT(pb___JsonDecodeErrorCode),
    {startTags, stopTags},
    PB_COMPONENT(pb___RuntimePlatform),
    PB_COMPONENT(pb___Abort),
    PB_COMPONENT(pb___ThreadPriority),
    PB_COMPONENT(pb___Thread),
    PB_COMPONENT(pb___Timer),
    PB_COMPONENT(pb___ProcessSystemMode),
    PB_COMPONENT(pb___ProcessPriority),
    PB_COMPONENT(pb___ProcessStatisticsFlags),
    PB_COMPONENT(pb___ProcessStatisticsDb),
    PB_COMPONENT(pb___ProcessSystem),
};

}  // namespace

void pb___RuntimeComponentsStartup(const char* identifier, const char* friendlyName, const char* version) {
    pb___RuntimeVersionStartup(identifier, friendlyName, version);
    pb::startInOrder(components);
}

void pb___RuntimeComponentsShutdown() {
    pb::stopInReverse(components);
    pb___RuntimeVersionShutdown();
}
