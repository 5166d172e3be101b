/// The exported functions take any account and any service. IPC clients can reach only these.
#pragma once

namespace vxa_admin {

inline constexpr char administratorAccount[] = "vxadmin";
inline constexpr char sshService[] = "sshd";

}  // namespace vxa_admin
