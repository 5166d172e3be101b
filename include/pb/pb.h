/// The whole base library.
#pragma once

#include <pb/pb_abort.h>
#include <pb/pb_api.h>
#include <pb/pb_chars.h>
#include <pb/pb_charset.h>
#include <pb/pb_charset_flags.h>
#include <pb/pb_format.h>
#include <pb/pb_mem.h>
#include <pb/pb_module.h>
#include <pb/pb_month.h>
#include <pb/pb_name.h>
#include <pb/pb_nanoseconds.h>
#include <pb/pb_obj.h>
#include <pb/pb_product.h>
#include <pb/pb_runtime.h>
#include <pb/pb_runtime_flags.h>
#include <pb/pb_sort.h>
#include <pb/pb_string.h>
#include <pb/pb_unicode.h>
#include <pb/pb_unicode_cccv.h>
#include <pb/pb_unicode_cdmt.h>
#include <pb/pb_unicode_db.h>
#include <pb/pb_unicode_genc.h>
#include <pb/pb_unicode_normal_form.h>
#include <pb/pb_unicode_normalizer.h>
#include <pb/pb_unicode_script.h>
