/// What the tests read of an object's status.
#pragma once

#include <cs/cs_status.h>
#include <pb/cxx/store.hpp>

namespace test {

/// Whether the status reports its object up.
inline bool statusUp(CsStatus* status) {
    const Ref items = csStatusItems(status);
    return items && pb::readBool(Ref(csStatusItemsStore(items)), "up").value_or(false);
}

}  // namespace test
