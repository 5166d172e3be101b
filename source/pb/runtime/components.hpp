/// The base library's components. components.cpp has the order in which they start.
#pragma once

#include <pb/cxx/component.hpp>

/// The three texts identify the application, and may be null.
void pb___RuntimeComponentsStartup(const char* identifier, const char* friendlyName, const char* version);
void pb___RuntimeComponentsShutdown();

void pb___RuntimeVersionStartup(const char* identifier, const char* friendlyName, const char* version);
void pb___RuntimeVersionShutdown();

/// It has nothing to stop.
void pb___TimestampStartup();

PB_DECLARE_COMPONENT(pb___Abort);
PB_DECLARE_COMPONENT(pb___BoxedBool);
PB_DECLARE_COMPONENT(pb___BoxedNull);
PB_DECLARE_COMPONENT(pb___Buffer);
PB_DECLARE_COMPONENT(pb___Charset);
PB_DECLARE_COMPONENT(pb___CharsetFlags);
PB_DECLARE_COMPONENT(pb___Dict);
PB_DECLARE_COMPONENT(pb___ExecEncapsulate);
PB_DECLARE_COMPONENT(pb___FormatFlags);
PB_DECLARE_COMPONENT(pb___Generation);
PB_DECLARE_COMPONENT(pb___HeaderDecodeErrorCode);
PB_DECLARE_COMPONENT(pb___JsonDecodeErrorCode);
PB_DECLARE_COMPONENT(pb___JsonFlags);
PB_DECLARE_COMPONENT(pb___JsonOptions);
PB_DECLARE_COMPONENT(pb___JsonType);
PB_DECLARE_COMPONENT(pb___JsonValue);
PB_DECLARE_COMPONENT(pb___Mem);
PB_DECLARE_COMPONENT(pb___MessageLevel);
PB_DECLARE_COMPONENT(pb___NlfFlags);
PB_DECLARE_COMPONENT(pb___Obj);
PB_DECLARE_COMPONENT(pb___PathDirectoryListFlags);
PB_DECLARE_COMPONENT(pb___PathFlags);
PB_DECLARE_COMPONENT(pb___ProcessPriority);
PB_DECLARE_COMPONENT(pb___ProcessStatisticsDb);
PB_DECLARE_COMPONENT(pb___ProcessStatisticsFlags);
PB_DECLARE_COMPONENT(pb___ProcessSystem);
PB_DECLARE_COMPONENT(pb___ProcessSystemMode);
PB_DECLARE_COMPONENT(pb___Random);
PB_DECLARE_COMPONENT(pb___RuntimeComputerInfo);
PB_DECLARE_COMPONENT(pb___RuntimeComputerName);
PB_DECLARE_COMPONENT(pb___RuntimeFlags);
PB_DECLARE_COMPONENT(pb___RuntimeHardware);
PB_DECLARE_COMPONENT(pb___RuntimeOs);
PB_DECLARE_COMPONENT(pb___RuntimePath);
PB_DECLARE_COMPONENT(pb___RuntimePlatform);
PB_DECLARE_COMPONENT(pb___RuntimeUserInformation);
PB_DECLARE_COMPONENT(pb___RuntimeVariant);
PB_DECLARE_COMPONENT(pb___Store);
PB_DECLARE_COMPONENT(pb___StoreDecodeErrorCode);
PB_DECLARE_COMPONENT(pb___StoreEncoding);
PB_DECLARE_COMPONENT(pb___StoreHints);
PB_DECLARE_COMPONENT(pb___StoreValue);
PB_DECLARE_COMPONENT(pb___StoreValueHints);
PB_DECLARE_COMPONENT(pb___String);
PB_DECLARE_COMPONENT(pb___TagColor);
PB_DECLARE_COMPONENT(pb___TagMatchType);
PB_DECLARE_COMPONENT(pb___TagRewriteOperationType);
PB_DECLARE_COMPONENT(pb___TagSet);
PB_DECLARE_COMPONENT(pb___Thread);
PB_DECLARE_COMPONENT(pb___ThreadPriority);
PB_DECLARE_COMPONENT(pb___Time);
PB_DECLARE_COMPONENT(pb___Timer);
PB_DECLARE_COMPONENT(pb___Timezone);
PB_DECLARE_COMPONENT(pb___UnicodeNormalForm);
PB_DECLARE_COMPONENT(pb___Unique);
PB_DECLARE_COMPONENT(pb___Vector);
