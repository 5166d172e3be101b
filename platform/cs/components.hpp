#pragma once

#include <pb/cxx/component.hpp>

PB_DECLARE_COMPONENT(cs___ModuleTable);
PB_DECLARE_COMPONENT(cs___SortTable);
PB_DECLARE_COMPONENT(cs___ObjectTable);
PB_DECLARE_COMPONENT(cs___UpdateTable);
PB_DECLARE_COMPONENT(cs___ControlTerminateDb);
PB_DECLARE_COMPONENT(cs___ConditionBackend);
