#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/wait.hpp"
#include "vxa_admin/files.hpp"

namespace test {

/// A shell script that is found before the real program until the scope ends. In it, `pause` waits for `resume`.
class StandIn {
public:
    StandIn(const std::string& program, const std::string& script) : file_("/usr/sbin/" + program) {
        std::remove(paused);
        writeScript(file_, "pause() { touch " + std::string(paused) + "; while [ -e " + paused +
                               " ]; do sleep .02; done; }\n" + script);
    }
    StandIn(const StandIn&) = delete;
    ~StandIn() {
        resume();
        std::remove(file_.c_str());
    }

    bool waitForPause() const {
        return waitUntil([] { return access(paused, F_OK) == 0; });
    }
    void resume() const { std::remove(paused); }

private:
    static constexpr char paused[] = "/tmp/paused";

    const std::string file_;
};

}  // namespace test
