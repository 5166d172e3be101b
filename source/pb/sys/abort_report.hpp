#pragma once

#include <csignal>

namespace pb {

/// A failed check or a fatal signal. Each pointer may be null.
struct AbortCause {
    const char* message = nullptr;
    const char* file = nullptr;
    int line = 0;
    const char* expression = nullptr;
    const siginfo_t* signal = nullptr;
};

/// Writes the abort report straight to a descriptor, without the heap and without stdio. Failures are ignored.
class AbortReport {
public:
    /// Does ahead of time what would need the heap.
    static void prepare();

    explicit AbortReport(int descriptor) : descriptor_(descriptor) {}

    /// The banner, who is running, and what went wrong.
    void writeCause(const AbortCause& cause) const;
    void writeStack() const;
    /// That no report file was written, since something was at its name.
    void writeFileTaken(const char* path) const;
    /// Sets the report off from other output.
    void writeGap() const;

private:
    void write(const auto&... parts) const;
    void writeProduct() const;
    void writeApplication() const;
    void writeCheck(const AbortCause& cause) const;
    void writeSignal(const siginfo_t& info) const;

    int descriptor_;
};

}  // namespace pb
