#include "run_cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace corvane::cli::testing {
namespace {

// A folder of this test run's own in the system's temporary folder, removed with
// everything in it when the run ends.
class RunFolder {
  public:
    RunFolder()
        : path_(std::filesystem::path(::testing::TempDir()) /
                ("corvane_cli_" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~RunFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string TempPath(const std::string& name) {
    static const RunFolder folder;
    static int counter = 0;
    return (folder.path() / (std::to_string(++counter) + "_" + name)).string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(int rc, const char* what) {
    if (rc != 0) throw std::runtime_error(std::string(what) + " failed");
}

}  // namespace

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

namespace {

CliRun RunOnce(const std::string& program, const std::vector<std::string>& args,
               const std::string& input, StdoutTarget target) {
    const std::string inPath = WriteTempFile("in", input);
    const std::string outPath = TempPath("out");
    const std::string errPath = TempPath("err");

    posix_spawn_file_actions_t actions;
    Check(posix_spawn_file_actions_init(&actions), "file actions");
    Check(posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0), "stdin");
    int pipeEnds[2] = {-1, -1};
    switch (target) {
        case StdoutTarget::Captured:
            Check(posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(),
                                                   O_WRONLY | O_CREAT | O_TRUNC, 0600),
                  "stdout");
            break;
        case StdoutTarget::Closed:
            Check(posix_spawn_file_actions_addclose(&actions, 1), "stdout");
            break;
        case StdoutTarget::Full:
            Check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0),
                  "stdout");
            break;
        case StdoutTarget::BrokenPipe:
            Check(pipe(pipeEnds), "pipe");
            close(pipeEnds[0]);
            Check(posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1), "stdout");
            break;
    }
    Check(posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0600),
          "stderr");

    std::vector<std::string> argvStrings = {program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    Check(spawned, "spawning the program");

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    CliRun run;
    run.exited = WIFEXITED(status);
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (target == StdoutTarget::Captured) run.out = ReadFile(outPath);
    run.err = ReadFile(errPath);
    for (const auto& path : {inPath, outPath, errPath}) unlink(path.c_str());
    return run;
}

}  // namespace

CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input, StdoutTarget target) {
    // corvane-cli never ends with a failure status without saying why, so a run that
    // fails with no output at all is the program failing to start (seen with Wine under
    // heavy load): it is started again, at most twice.
    CliRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
        run = RunOnce(program, args, input, target);
        if (!run.exited || run.exitCode == 0 || !run.out.empty() || !run.err.empty()) break;
    }
    return run;
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& input, StdoutTarget target) {
    return RunProgram(CORVANE_CLI_PATH, args, input, target);
}

}  // namespace corvane::cli::testing
