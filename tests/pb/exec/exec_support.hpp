/// Lambdas as processes, threads and wake-up targets, and a view of the program's own threads.
#pragma once

#include <pb/pb_process_domain.h>
#include <pb/cxx/string.hpp>

#include <map>
#include <string>

#include "support/wait.hpp"

namespace test {

struct Action : pb::Object<Action> {
    static constexpr char sortName[] = "TEST_ACTION";

    std::function<void()> function;

    void run() { function(); }
};

constexpr PbSignalFunc runAction = pb::callMember<&Action::run>;

inline Ref<PbObj> action(std::function<void()> function) {
    return pb::make<Action>(std::move(function)).obj();
}

inline Ref<PbProcess> process(PbProcessDomain* domain, std::function<void()> function, const char* name = "testFunc") {
    return pb___ProcessCreateWithDomain(domain, runAction, action(std::move(function)), name);
}

inline Ref<PbThread> spawn(std::function<void()> function, int64_t priority = PB_THREAD_PRIORITY_NORMAL) {
    return pb::trySpawn<&Action::run>(pb::make<Action>(std::move(function)), pb::string("TEST_THREAD"), priority);
}

struct DomainSettings {
    const char* name = "TEST";
    int64_t threads = 1;
    bool trail = false;
    bool statistics = false;
};

Ref<PbProcessDomain> domain(const DomainSettings& settings = {});

/// Halts the process and waits for its end.
bool stop(PbProcess* process);

/// The real-time priority of each thread whose name starts with the prefix; 0 for an ordinary thread.
std::map<std::string, int> threadsNamed(std::string_view prefix);

}  // namespace test
