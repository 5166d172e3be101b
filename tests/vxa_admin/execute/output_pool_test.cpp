#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "execute/output_bound.hpp"

namespace {

using vxa_admin::OutputBound;
using vxa_admin::OutputPool;

constexpr int64_t reserve = vxa_admin::outputReserve;
/// What a waiting bound is given of the pool in its turn.
constexpr int64_t turn = 32 * 1024;
constexpr int64_t poolSize = 4 * turn;

enum class Op { take, giveBack, destroy };

/// What one bound does, and then the bounds that have room, by name.
struct Step {
    char bound;
    Op op;
    int64_t size;
    const char* room;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

using enum Op;

// A bound that goes past its reserve while the pool is full, or while others wait, waits for its turn. The waiters
// mostly take a byte past their reserve; one that goes back within it gives back all that it has of the pool, the
// turn that it was given too.
const Case cases[] = {
    {"waiters go on in the order they came, a later one behind them even with room",
     {{'a', take, reserve + poolSize - 1, "a"},
      {'b', take, reserve + 1, "a"},
      {'c', take, reserve + 1, "a"},
      {'d', take, reserve + 1, "a"},
      {'e', take, reserve + 1, "a"},
      {'a', giveBack, poolSize - 1, "abcd"},  // three turns fit beside the four bytes
      {'f', take, reserve + 1, "abcd"},
      {'b', giveBack, 1, "abcde"},
      {'c', giveBack, 1, "abcdef"}}},
    {"room for exactly two turns lets two waiters go on",
     {{'a', take, reserve + 2 * turn - 3, "a"},  // with the waiters' three bytes, two turns are left
      {'b', take, reserve + 2 * turn + 2, "ab"},
      {'c', take, reserve + 1, "ab"},
      {'d', take, reserve + 1, "ab"},
      {'e', take, reserve + 1, "ab"},
      {'b', giveBack, 2 * turn + 2, "abcd"}}},
    {"room a byte short of two turns lets one waiter go on",
     {{'a', take, reserve + 2 * turn - 2, "a"},
      {'b', take, reserve + 2 * turn + 1, "ab"},
      {'c', take, reserve + 1, "ab"},
      {'d', take, reserve + 1, "ab"},
      {'e', take, reserve + 1, "ab"},
      {'b', giveBack, 2 * turn + 1, "abc"}}},
    {"a waiter destroyed at the head of the queue gives its room to the next",
     {{'a', take, reserve + 2 * turn, "a"},
      {'b', take, reserve + 2 * turn, "a"},  // fills the pool, so waits
      {'c', take, reserve + 1, "a"},
      {'d', take, reserve + 1, "a"},
      {'b', destroy, 0, "ac"},
      {'a', giveBack, 2 * turn, "acd"}}},
    {"a waiter destroyed in the middle of the queue is skipped",
     {{'a', take, reserve + poolSize - 1, "a"},
      {'b', take, reserve + 1, "a"},
      {'c', take, reserve + 1, "a"},
      {'d', take, reserve + 1, "a"},
      {'e', take, reserve + 1, "a"},
      {'f', take, reserve + 1, "a"},
      {'c', destroy, 0, "a"},
      {'a', giveBack, poolSize - 1, "abde"}}},
    {"a bound within its reserve has room while the pool is full",
     {{'a', take, reserve + poolSize - 1, "a"},
      {'b', take, reserve + 1, "a"},
      {'c', take, reserve - 1, "ac"},
      {'c', take, 2, "a"},
      {'c', giveBack, 2, "ac"},
      {'b', giveBack, 2, "abc"}}},
};

std::string boundsWithRoom(const std::map<char, Ref<OutputBound>>& bounds) {
    std::string room;
    for (const auto& [name, bound] : bounds) {
        if (bound->hasRoom()) {
            room += name;
        }
    }
    return room;
}

TEST(OutputPool, HandsRoomToTheWaitingBoundsInTurn) {
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        OutputPool pool(poolSize);
        std::map<char, Ref<OutputBound>> bounds;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            const Step& step = row.steps[i];
            Ref<OutputBound>& bound = bounds[step.bound];
            if (!bound) {
                bound = pb::make<OutputBound>(vxa_admin::maxHeldOutput, &pool);
            }
            switch (step.op) {
            case Op::take:
                bound->take(step.size);
                break;
            case Op::giveBack:
                bound->giveBack(step.size);
                break;
            case Op::destroy:
                bounds.erase(step.bound);
                break;
            }
            EXPECT_EQ(boundsWithRoom(bounds), step.room) << "after step " << i + 1;
        }
    }
}

}  // namespace
