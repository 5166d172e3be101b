/*
 * Declares the module, with no startup or shutdown hooks.
 */
#include <rfc/rfc.h>

#include <pb/cxx/module.hpp>

PB_DEFINE_MODULE("Base Encodings and Stringprep", "0.0", "pb", "");
