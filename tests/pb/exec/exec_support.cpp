#include "exec_support.hpp"

#include <pb/cxx/scope.hpp>

#include <dirent.h>
#include <sched.h>

#include <fstream>
#include <memory>

namespace test {

Ref<PbProcessDomain> domain(const DomainSettings& settings) {
    const Ref options = pbProcessDomainOptionsCreate();
    return pbProcessDomainTryCreateWithFallback(options, pb::string(settings.name), settings.threads,
                                                PB_THREAD_PRIORITY_NORMAL, settings.trail, settings.statistics);
}

bool stop(PbProcess* process) {
    pbProcessHalt(process);
    return waitFor(process, pbProcessEndAddSignalable);
}

std::map<std::string, int> threadsNamed(std::string_view prefix) {
    std::map<std::string, int> threads;
    const std::unique_ptr<DIR, pb::FreeWith<closedir>> tasks(opendir("/proc/self/task"));
    while (const dirent* task = readdir(tasks.get())) {
        const pid_t id = std::atoi(task->d_name);
        std::ifstream file("/proc/self/task/" + std::to_string(id) + "/comm");
        std::string name;
        sched_param parameters;
        if (file >> name && name.starts_with(prefix) && sched_getparam(id, &parameters) == 0) {
            threads[name] = parameters.sched_priority;
        }
    }
    return threads;
}

}  // namespace test
