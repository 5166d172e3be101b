#include "runtime/components.hpp"

// Weak while the library is being brought up: a component that is not there yet is passed over.
[[gnu::weak]] void pb___RuntimeVersionStartup(const char*, const char*, const char*);
[[gnu::weak]] void pb___RuntimeVersionShutdown();
#define WEAK(name)                      \
    [[gnu::weak]] void name##Startup(); \
    [[gnu::weak]] void name##Shutdown()
WEAK(pb___Mem);
WEAK(pb___Unique);
WEAK(pb___Timestamp);
WEAK(pb___Obj);
WEAK(pb___StackTrace);
WEAK(pb___ExecEncapsulate);
WEAK(pb___String);
WEAK(pb___Buffer);
WEAK(pb___Vector);
WEAK(pb___Dict);
WEAK(pb___Generation);
WEAK(pb___FormatFlags);
WEAK(pb___Format);
WEAK(pb___BoxedNull);
WEAK(pb___BoxedBool);
WEAK(pb___StoreHints);
WEAK(pb___StoreValueHints);
WEAK(pb___StoreValue);
WEAK(pb___StoreEncoding);
WEAK(pb___Store);
WEAK(pb___StoreDecodeErrorCode);
WEAK(pb___Time);
WEAK(pb___Timezone);
WEAK(pb___Random);
WEAK(pb___RuntimeFlags);
WEAK(pb___RuntimePath);
WEAK(pb___RuntimeOs);
WEAK(pb___RuntimeHardware);
WEAK(pb___RuntimeVariant);
WEAK(pb___UnicodeNormalForm);
WEAK(pb___UnicodeGenc);
WEAK(pb___UnicodeCccv);
WEAK(pb___UnicodeCdmt);
WEAK(pb___UnicodeScript);
WEAK(pb___CharsetFlags);
WEAK(pb___Charset);
WEAK(pb___PathFlags);
WEAK(pb___PathDirectoryListFlags);
WEAK(pb___Path);
WEAK(pb___HeaderDecodeErrorCode);
WEAK(pb___MessageLevel);
WEAK(pb___NlfFlags);
WEAK(pb___RuntimeComputerName);
WEAK(pb___RuntimeComputerInfo);
WEAK(pb___RuntimeUserInformation);
WEAK(pb___JsonFlags);
WEAK(pb___JsonType);
WEAK(pb___JsonValue);
WEAK(pb___JsonOptions);
WEAK(pb___JsonDecodeErrorCode);
WEAK(pb___TagColor);
WEAK(pb___TagMatchType);
WEAK(pb___TagRewriteOperationType);
WEAK(pb___TagSet);
WEAK(pb___RuntimePlatform);
WEAK(pb___Abort);
WEAK(pb___ThreadPriority);
WEAK(pb___Thread);
WEAK(pb___Timer);
WEAK(pb___ProcessSystemMode);
WEAK(pb___ProcessPriority);
WEAK(pb___ProcessStatisticsFlags);
WEAK(pb___ProcessStatisticsDb);
WEAK(pb___ProcessSystem);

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
        if (component.shutdown) {
            component.shutdown();
        }
    }
}

/// A component may use every one above it.
const pb::Component components[] = {
    PB_COMPONENT(pb___Mem),
    PB_COMPONENT(pb___Unique),
    PB_COMPONENT(pb___Timestamp),
    PB_COMPONENT(pb___Obj),
    PB_COMPONENT(pb___StackTrace),
    PB_COMPONENT(pb___ExecEncapsulate),
    PB_COMPONENT(pb___String),
    PB_COMPONENT(pb___Buffer),
    PB_COMPONENT(pb___Vector),
    PB_COMPONENT(pb___Dict),
    PB_COMPONENT(pb___Generation),
    PB_COMPONENT(pb___FormatFlags),
    PB_COMPONENT(pb___Format),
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
    PB_COMPONENT(pb___UnicodeGenc),
    PB_COMPONENT(pb___UnicodeCccv),
    PB_COMPONENT(pb___UnicodeCdmt),
    PB_COMPONENT(pb___UnicodeScript),
    PB_COMPONENT(pb___CharsetFlags),
    PB_COMPONENT(pb___Charset),
    PB_COMPONENT(pb___PathFlags),
    PB_COMPONENT(pb___PathDirectoryListFlags),
    PB_COMPONENT(pb___Path),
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
    if (pb___RuntimeVersionStartup) {
        pb___RuntimeVersionStartup(identifier, friendlyName, version);
    }
    pb::startInOrder(components);
}

void pb___RuntimeComponentsShutdown() {
    pb::stopInReverse(components);
    if (pb___RuntimeVersionShutdown) {
        pb___RuntimeVersionShutdown();
    }
}
