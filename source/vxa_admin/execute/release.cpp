#include "execute/release.hpp"

#include <pb/cxx/component.hpp>
#include <pb/cxx/scope.hpp>

#include <poll.h>
#include <sys/eventfd.h>

#include <atomic>
#include <cerrno>

#include "base/components.hpp"

namespace {

struct Release {
    /// Readable once commands are let go. Where the system gives no such descriptor, none is let go.
    pb::Descriptor event{eventfd(0, EFD_CLOEXEC)};
    std::atomic<bool> released = false;
};

constinit pb::State<Release> release;

}  // namespace

PB_DEFINE_COMPONENT(vxaAdmin___ExecuteRelease, release);

void vxa_admin::releaseCommands() {
    release->released = true;
    eventfd_write(release->event.get(), 1);
}

bool vxa_admin::commandsReleased() {
    return release->released;
}

bool vxa_admin::awaitUnlessReleased(int descriptor) {
    pollfd ready[] = {{release->event.get(), POLLIN, 0}, {descriptor, POLLIN, 0}};
    // A failed wait reports nothing, and the caller goes on to block where it is.
    TEMP_FAILURE_RETRY(poll(ready, std::size(ready), descriptor < 0 ? 0 : -1));
    return !(ready[0].revents & POLLIN);
}
