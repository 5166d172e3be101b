/// Bounds on what many holders may take of one thing, such as the bytes that a server keeps for its clients: one for
/// all of them together, and one for each.
///
///     constinit pb::Allowance keptBytes{64 << 20};    // of all sessions
///     pb::Share share{keptBytes, 4 << 20};             // of one
///     if (!share.tryTake(size)) { refuse(); }
#pragma once

#include <atomic>
#include <cstdint>

namespace pb {

/// For any thread.
class Allowance {
public:
    constexpr explicit Allowance(int64_t bound) : bound_(bound) {}
    Allowance(const Allowance&) = delete;
    Allowance& operator=(const Allowance&) = delete;

    /// False, and nothing taken, when the amount would pass the bound.
    bool tryTake(int64_t amount) {
        int64_t taken = taken_.load(std::memory_order_relaxed);
        do {
            if (amount > bound_ - taken) {
                return false;
            }
        } while (!taken_.compare_exchange_weak(taken, taken + amount, std::memory_order_relaxed));
        return true;
    }

    /// The same, but past the bound too for a holder that has all that is taken, which is `held`: so that one alone
    /// is never refused.
    bool tryTakeUnlessAlone(int64_t amount, int64_t held) {
        int64_t taken = taken_.load(std::memory_order_relaxed);
        do {
            if (amount > bound_ - taken && taken != held) {
                return false;
            }
        } while (!taken_.compare_exchange_weak(taken, taken + amount, std::memory_order_relaxed));
        return true;
    }

    /// Even past the bound, for what must not be refused. It is counted, so that others are refused meanwhile.
    void take(int64_t amount) { taken_.fetch_add(amount, std::memory_order_relaxed); }
    void giveBack(int64_t amount) { taken_.fetch_sub(amount, std::memory_order_relaxed); }

    int64_t taken() const { return taken_.load(std::memory_order_relaxed); }
    bool passed() const { return taken() > bound_; }

private:
    const int64_t bound_;
    std::atomic<int64_t> taken_ = 0;
};

/// What one holder has taken of an allowance, under a bound of its own. It gives all of it back when it goes. For one
/// thread at a time.
class Share {
public:
    Share(Allowance& whole, int64_t bound) : whole_(whole), bound_(bound) {}
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { whole_.giveBack(taken_); }

    /// False, and nothing taken, when the amount would pass either bound.
    bool tryTake(int64_t amount) {
        if (amount > bound_ - taken_ || !whole_.tryTake(amount)) {
            return false;
        }
        taken_ += amount;
        return true;
    }

    /// Even past both bounds, as `Allowance::take`.
    void take(int64_t amount) {
        taken_ += amount;
        whole_.take(amount);
    }

    void giveBack(int64_t amount) {
        taken_ -= amount;
        whole_.giveBack(amount);
    }

    int64_t taken() const { return taken_; }

private:
    Allowance& whole_;
    const int64_t bound_;
    int64_t taken_ = 0;
};

}  // namespace pb
