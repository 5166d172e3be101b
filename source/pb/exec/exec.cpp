#include <pb/pb_exec.h>

#include <pb/pb_int.h>

#include <sched.h>

#include <cerrno>
#include <vector>

#include "base/unique.hpp"
#include "exec/exec_list.hpp"
#include "runtime/components.hpp"
#include "sys/timestamp.hpp"

namespace {

constexpr int64_t magicNumber = 0xDEADBEEF;

constexpr PbExecBlock freshBlock(bool encapsulated) {
    return {.magicNumber = magicNumber, .encapsulated = encapsulated, .processDomainToken = PB___UNIQUE_INVALID};
}

class Encapsulation {
public:
    Encapsulation() { pb___ExecEncapsulateBegin(&saved_); }
    Encapsulation(const Encapsulation&) = delete;
    ~Encapsulation() { pb___ExecEncapsulateEnd(&saved_); }

private:
    PbExecBlock saved_;
};

constinit pb::State<Encapsulation> runtimeEncapsulation;

}  // namespace

__thread PbExecBlock pb___exec_block = freshBlock(false);

PB_DEFINE_COMPONENT(pb___ExecEncapsulate, runtimeEncapsulation);

void pb___ExecEncapsulateBegin(PbExecBlock* saved) {
    PB_ASSERT(saved);
    PB_ASSERT(saved != &pb___exec_block);
    PB_ASSERT(pb___exec_block.magicNumber == magicNumber);
    *saved = std::exchange(pb___exec_block, freshBlock(true));
}

void pb___ExecEncapsulateEnd(PbExecBlock* saved) {
    PB_ASSERT(saved);
    PB_ASSERT(saved != &pb___exec_block);
    PB_ASSERT(saved->magicNumber == magicNumber);
    pb___ExecCheckEncapsulated();
    PB_ASSERT_AS(pb::isEmpty(pb___exec_block.processQueue), "pb::isEmpty( pb___exec_block.processQueue )");
    pb___exec_block = *saved;
}

void pb___ExecEncapsulate(void (*function)(void*), void* argument) {
    PB_ASSERT(function);
    const Encapsulation encapsulation;
    function(argument);
}

bool pb___ExecEncapsulated() {
    PB_ASSERT(pb___exec_block.magicNumber == magicNumber);
    return pb___exec_block.encapsulated;
}

void pb___ExecCheckEncapsulated() {
    PB_ASSERT_AS(pb___ExecEncapsulated(), "pb___ExecEncapsulated()");
}

int64_t pb___ExecSystemProcessorCount() {
    // The kernel refuses a mask that is smaller than its own, and does not tell how large that is.
    constexpr size_t maxSets = 1024;
    for (std::vector<cpu_set_t> mask(1); mask.size() <= maxSets; mask.resize(2 * mask.size())) {
        const size_t bytes = mask.size() * sizeof(cpu_set_t);
        if (sched_getaffinity(0, bytes, mask.data()) == 0) {
            return CPU_COUNT_S(bytes, mask.data());
        }
        if (errno != EINVAL) {
            break;
        }
    }
    return -1;
}

int64_t pbTimestamp() {
    return pb___exec_block.runStart != 0 ? pb___exec_block.runStart : pb___Timestamp();
}

int64_t pbTimestampDiff(int64_t a, int64_t b) {
    return a > b ? pbIntSubSaturating(a, b) : 0;
}
