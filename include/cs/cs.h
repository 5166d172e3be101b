/// The whole configuration and status database.
#pragma once

#include <cs/cs_condition.h>
#include <cs/cs_config_store.h>
#include <cs/cs_control.h>
#include <cs/cs_module.h>
#include <cs/cs_object.h>
#include <cs/cs_sort.h>
#include <cs/cs_status.h>
#include <cs/cs_update.h>
