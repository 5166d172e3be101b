/// Local accounts. Their state is read from /etc/shadow; the setters run usermod and chpasswd, and block until these
/// have ended. The length -1 means up to the NUL.
#pragma once

#include <vxa_admin/vxa_admin_module.h>

enum {
    VXA_ADMIN_USER_STATE_NO_PASSWORD = 0x1,
    VXA_ADMIN_USER_STATE_ENABLED = 0x2,  ///< Neither locked nor expired.
};

VXA_ADMIN_API int64_t vxaAdminUserStateNormalize(int64_t state);
VXA_ADMIN_API int64_t vxaAdminUserStateFromString(PbString* text);
VXA_ADMIN_API PB_NEW(PbString) vxaAdminUserStateToString(int64_t state);

/// -1 if there is no such account, or the file is unreadable.
VXA_ADMIN_API int64_t vxaAdminUserState(PbString* user);
VXA_ADMIN_API int64_t vxaAdminUserStateCstr(const char* user, int64_t length);

/// Disabling locks the password and lets the account expire, which keeps out other ways of logging in as well.
/// A locked account that has never had a password cannot be enabled.
VXA_ADMIN_API bool vxaAdminSetUserState(PbString* user, bool enabled);
VXA_ADMIN_API bool vxaAdminSetUserStateCstr(const char* user, int64_t length, bool enabled);

/// Refuses a password with a line break or U+0000. It appears in no argument list and no trace.
VXA_ADMIN_API bool vxaAdminSetUserPassword(PbString* user, PbString* password);
VXA_ADMIN_API bool vxaAdminSetUserPasswordCstr(const char* user, int64_t length, PbString* password);
