/// The content of /etc/hosts. A line gives a host a domain when its canonical name is "<host>.<domain>", and the host
/// is among its aliases in any case. Edits keep the bytes of all other lines, and end every line with LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vxa_admin::hosts {

/// From the first such line.
std::optional<std::string_view> domainOf(std::string_view content, std::string_view host);

/// Edits every such line.
std::string withHostRenamed(std::string_view content, std::string_view host, std::string_view newHost);

/// Edits the first such line, which loses its other aliases.
std::string withDomain(std::string_view content, std::string_view host, std::string_view newDomain);

}  // namespace vxa_admin::hosts
