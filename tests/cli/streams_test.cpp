// The tool's standard streams as a shell or another program may hand them over: endless
// input, too little memory, descriptors left non-blocking, a terminal, a file size limit.
// Each run ends with a message and a status, never by a signal.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;

constexpr int kNotBuilt = 1;
constexpr int kRefused = 2;

std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Child {
    pid_t pid = -1;
    std::string errPath;
};

// Starts corvane-cli with `in` and `out` as its standard input and output (-1: a file
// of its own), standard error to a file, and `prepare` run in the child before exec.
Child Start(
    const std::vector<std::string>& args, int in, int out,
    const std::function<void()>& prepare = [] {}) {
    Child child;
    child.errPath = WriteTempFile("err", "");
    const std::string outPath = WriteTempFile("out", "");
    std::vector<std::string> strings = {CORVANE_CLI_PATH};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    child.pid = fork();
    if (child.pid == 0) {
        const int err = open(child.errPath.c_str(), O_WRONLY | O_TRUNC);
        if (out < 0) out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        prepare();
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

struct Ended {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string err;
};

Ended Wait(const Child& child) {
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    Ended ended;
    ended.exited = WIFEXITED(status);
    ended.exitCode = ended.exited ? WEXITSTATUS(status) : -1;
    ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ended.err = ReadBack(child.errPath);
    return ended;
}

int OpenDevice(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0) ADD_FAILURE() << "cannot open " << path;
    return fd;
}

TEST(StreamsTest, EndlessInputStopsAtTheLimitWithAMessage) {
    const int zero = OpenDevice("/dev/zero", O_RDONLY);
    for (const bool toSql : {false, true}) {
        SCOPED_TRACE(toSql ? "--to-sql" : "build");
        const Child child =
            Start(toSql ? std::vector<std::string>{"--to-sql"} : std::vector<std::string>{}, zero,
                  -1, [] { setenv("CORVANE_CLI_INPUT_LIMIT", "4194304", 1); });
        const Ended ended = Wait(child);
        EXPECT_TRUE(ended.exited) << "signal " << ended.signal;
        EXPECT_EQ(ended.exitCode, kRefused);
        EXPECT_THAT(ended.err, HasSubstr("corvane-cli: cannot read standard input: it is longer "
                                         "than 4 MiB, the most corvane-cli reads\n"));
    }
    // A file over the limit is refused before it is read.
    const std::string file = WriteTempFile("big.sql", std::string(5 << 20, 'x'));
    const int none = OpenDevice("/dev/null", O_RDONLY);
    const Ended big =
        Wait(Start({file}, none, -1, [] { setenv("CORVANE_CLI_INPUT_LIMIT", "4194304", 1); }));
    EXPECT_EQ(big.exitCode, kRefused);
    EXPECT_THAT(big.err, HasSubstr("cannot read " + file + ": it is longer than 4 MiB"));
    close(zero);
    close(none);
}

// AddressSanitizer reserves far more address space than any such limit at start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(StreamsTest, RunningOutOfMemoryWhileReadingIsAMessage) {
    if (kAddressSanitizer) GTEST_SKIP() << "a limit on address space stops AddressSanitizer";
    // Half a gigabyte of address space: far less than the 1 GiB an endless input may fill.
    const int zero = OpenDevice("/dev/zero", O_RDONLY);
    const Ended ended = Wait(Start({}, zero, -1, [] {
        const rlimit limit{512u << 20, 512u << 20};
        setrlimit(RLIMIT_AS, &limit);
    }));
    close(zero);
    EXPECT_TRUE(ended.exited) << "signal " << ended.signal;
    EXPECT_EQ(ended.exitCode, kRefused);
    EXPECT_THAT(ended.err, HasSubstr("corvane-cli: cannot read standard input: there is not "
                                     "enough memory for it\n"));
}

void SetNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Input that comes late on a non-blocking pipe is waited for; output that fills a
// non-blocking pipe waits for its reader.
TEST(StreamsTest, NonBlockingPipesAreWaitedFor) {
    std::signal(SIGPIPE, SIG_IGN);  // a tool that stopped reading is a failure, not the end
    int in[2];
    int out[2];
    ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    SetNonBlocking(in[0]);
    SetNonBlocking(out[1]);
    const Child child = Start({"--error-checking"}, in[0], out[1]);
    close(in[0]);
    close(out[1]);
    std::string sql = "SELECT a";
    for (int i = 0; i < 20000; ++i) sql += ", column" + std::to_string(i);
    sql += " FROM t;";
    // The first bytes come after the tool has found the pipe empty; the output (far
    // more than a pipe holds) is read only after a pause.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::string_view rest = sql;
        while (!rest.empty()) {
            const ssize_t written = write(in[1], rest.data(), rest.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) break;  // the tool stopped reading
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        close(in[1]);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    writer.join();
    close(out[0]);
    const Ended ended = Wait(child);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(ended.err, "");
    EXPECT_TRUE(got == RunCli({"--error-checking"}, sql).out) << got.size() << " bytes";
}

// Typed input gets a hint on how to end it; piped input and a file named get none.
TEST(StreamsTest, ATerminalIsToldHowToEndTheInput) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    const Child child = Start({}, terminal, -1);
    close(terminal);
    const std::string typed = "SELECT a FROM t;\n\x04";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    const Ended ended = Wait(child);
    close(master);
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    EXPECT_EQ(ended.err,
              "corvane-cli: type or paste the SQL, then press Ctrl+D at the start of a line to "
              "end it\n");
    EXPECT_EQ(RunCli({}, "SELECT a FROM t;").err, "");
}

// A file size limit makes writes fail (and would end the process by SIGXFSZ): the
// file named by --output keeps its old contents and nothing is left beside it.
TEST(StreamsTest, AWriteThatFailsLeavesTheOutputFileAsItWas) {
    const std::string old = "old contents\r\n";
    const std::string path = WriteTempFile("kept.bas", old);
    std::string sql = "SELECT a";
    for (int i = 0; i < 2000; ++i) sql += ", column" + std::to_string(i);
    const std::string input = WriteTempFile("in.sql", sql + " FROM t;");
    const int none = OpenDevice("/dev/null", O_RDONLY);
    const Ended ended = Wait(Start({"-o", path, input}, none, -1, [] {
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
    }));
    close(none);
    EXPECT_TRUE(ended.exited) << "signal " << ended.signal;
    EXPECT_EQ(ended.exitCode, kNotBuilt);
    EXPECT_THAT(ended.err, HasSubstr("corvane-cli: cannot write " + path + ": "));
    EXPECT_EQ(ReadBack(path), old);
}

}  // namespace
}  // namespace corvane::cli::testing
