#include <trio/trio.h>

#include <pb/cxx/buffer.hpp>
#include <pb/cxx/path.hpp>
#include <tr/cxx/stream.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/store.hpp"

namespace {

constexpr char traceFile[] = "/tmp/trace.txt";

Ref<TrioFile> recordTo(const char* filename) {
    Ref options = trioFileOptionsCreate();
    trioFileOptionsSetFilename(options.slot(), pb::path(filename));
    return trioFileCreate(options, nullptr);
}

/// What was traced while the function ran.
std::string traceOf(auto function) {
    std::ofstream{traceFile};
    chmod(traceFile, 0666);
    {
        const Ref file = recordTo(traceFile);
        function();
    }
    return (std::stringstream() << std::ifstream(traceFile).rdbuf()).str();
}

#define EXPECT_LINE(trace, pattern) \
    EXPECT_TRUE(testing::internal::RE::PartialMatch(trace, "(^|\n)[-0-9]{10}T[:.0-9]{12}Z " pattern "\n")) << trace

TEST(Trace, LinesShowTimeStreamAndMarkInAPrivateFile) {
    const tr::Stream parent("PARENT");
    parent.text("before");
    const std::string trace = traceOf([&] {
        const tr::Stream child("CHILD", parent.anchor("first"));
        child.failure("[f()] %i: %s", 7, pb::string("forged\nline"));
        child.recovered();
        child.property("port", "%i", 80);
    });
    parent.text("after");

    EXPECT_LINE(trace, "PARENT#[0-9]+ link 9 to CHILD#[0-9]+ as first");
    EXPECT_LINE(trace, R"(CHILD#[0-9]+ ! \[f\(\)\] 7: forged line)");
    EXPECT_LINE(trace, "CHILD#[0-9]+ port = 80");
    EXPECT_EQ(trace.find("before"), trace.npos);
    struct stat status;
    ASSERT_EQ(stat(traceFile, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, std::ssize(trace));
}

TEST(Trace, SecretsNeverReachIt) {
    const std::string trace = traceOf([] {
        const tr::Stream stream("STREAM");
        stream.configuration(test::store(R"(
            port 12100
            identity {
                rsaPrivateKey { pem "hunter2" }
                passwordBase64 "hunter2"
            })"));
        stream.message(TR_LEVEL_PAYLOAD, pb::buffer("hunter2"), "request %i", 1);
    });
    EXPECT_EQ(trace.find("hunter2"), trace.npos);
    EXPECT_LINE(trace, "STREAM#[0-9]+ configuration = .*port=12100}");
    EXPECT_LINE(trace, R"(STREAM#[0-9]+ request 1 \(payload of 7 bytes\))");
}

TEST(Trace, HandedOverArgumentsAreReleasedWhileNothingRecords) {
    const Ref text = pb::string("text");
    const tr::Stream stream("STREAM");
    stream.text("%*i %b %r %lc %s %~s %%%c %~o", 3, 4, true, 1.5, "x", text, pbStringRetain(text), 'c',
                pbStringRetain(text));
    EXPECT_FALSE(pb::isShared(text.get()));
}

TEST(Trace, LinesForAFileThatCannotBeWrittenAreLost) {
    const Ref nowhere = recordTo("/nowhere/trace.txt");
    const Ref full = recordTo("/dev/full");
    tr::Stream("STREAM").text("lost");
    struct stat status;
    EXPECT_NE(stat("/nowhere", &status), 0);
}

}  // namespace
