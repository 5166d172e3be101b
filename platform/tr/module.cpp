/*
 * Declares the module, with no startup or shutdown hooks.
 */
#include <tr/tr.h>

#include <pb/cxx/module.hpp>

PB_DEFINE_MODULE("Trace", "0.0", "pb", "");
