// --output / -o: the bytes standard output would get, in the file named, which takes its
// new contents whole or not at all. Run against the Linux tool and corvane-cli.exe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;

constexpr int kNotBuilt = 1;
constexpr int kRefused = 2;

const std::string kQuery =
    "SELECT Kunden.Name FROM Kunden\r\nWHERE Kunden.Ort = \"M\xC3\xBCnchen\";";

std::string ReadBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names in the folder that holds `path`, the file's own included.
std::vector<std::string> NamesBeside(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Each way of naming the file, for a build, a module and code read back: the file holds
// what standard output would, standard output stays empty, an old file is replaced.
TEST(OutputFileTest, HoldsTheBytesStandardOutputWouldGet) {
    const std::vector<std::vector<std::string>> commands = {
        {"--procedure", "Abfrage", "--error-checking"},
        {"--procedure", "Abfrage", "--module", "Modul1"},
    };
    for (const auto& command : commands) {
        const CliRun expected = RunCli(command, kQuery);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        for (const std::string form : {"-o", "--output", "--output="}) {
            SCOPED_TRACE(::testing::PrintToString(command) + " " + form);
            const std::string path = WriteTempFile(
                "Gr\xC3\xB6\xC3\x9F"
                "e.bas",
                "old contents\r\n");
            std::vector<std::string> args = command;
            if (form == "--output=") {
                args.push_back(form + path);
            } else {
                args.insert(args.end(), {form, path});
            }
            const CliRun run = RunCli(args, kQuery);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadBack(path), expected.out);
            unlink(path.c_str());
        }
    }
    const std::string code = WriteTempFile("code.bas", RunCli({}, kQuery).out);
    const std::string sql = WriteTempFile("back.sql", "");
    const CliRun back = RunCli({"--to-sql", "-o", sql, code});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(ReadBack(sql), RunCli({"--to-sql", code}).out);
    // "-" is standard output, as for the input.
    EXPECT_EQ(RunCli({"-o", "-"}, kQuery).out, RunCli({}, kQuery).out);
    // The input file may be the output file: it is read whole first.
    const std::string same = WriteTempFile("same.sql", kQuery);
    EXPECT_EQ(RunCli({"-o", same, same}).exitCode, 0);
    EXPECT_EQ(ReadBack(same), RunCli({}, kQuery).out);
}

TEST(OutputFileTest, AFailureLeavesTheFileAsItWas) {
    const std::string old = "old contents\r\n";
    // A folder in the file's place, and a folder that is not there.
    const std::string folder = WriteTempFile("folder", "");
    ASSERT_EQ(unlink(folder.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string inFolder = folder + "/kept.bas";
    std::ofstream(inFolder, std::ios::binary) << old;
    const std::vector<std::string> before = NamesBeside(inFolder);
    for (const std::string& target : {folder, folder + "/missing/out.bas"}) {
        SCOPED_TRACE(target);
        const CliRun run = RunCli({"-o", target}, kQuery);
        EXPECT_EQ(run.exitCode, kNotBuilt);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: cannot write " + target + ": "));
        EXPECT_THAT(run.err, HasSubstr("; " + target + " is left as it was\n"));
    }
    // Nothing is left beside the file; a failed build writes the text so far to standard
    // output and leaves the file alone.
    EXPECT_EQ(NamesBeside(inFolder), before);
    const CliRun failed = RunCli({"-o", inFolder}, "SELECT a FROM t WHERE x=\"abc");
    EXPECT_EQ(failed.exitCode, kNotBuilt);
    EXPECT_THAT(failed.out, HasSubstr("    sSQL = \"SELECT a \"\r\n"));
    EXPECT_EQ(ReadBack(inFolder), old);
    // Refused input and refused modules leave it alone too.
    EXPECT_EQ(RunCli({"-o", inFolder}, "SELECT \xFF").exitCode, kRefused);
    EXPECT_EQ(RunCli({"--module", "M", "-o", inFolder}, kQuery).exitCode, kNotBuilt);
    EXPECT_EQ(ReadBack(inFolder), old);
    EXPECT_EQ(NamesBeside(inFolder), before);
    std::filesystem::remove_all(folder);
}

TEST(OutputFileTest, NeedsAName) {
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"-o"}, {"--output"}, {"--output="}}) {
        SCOPED_TRACE(args[0]);
        const CliRun run = RunCli(args, kQuery);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: option --output needs a file name\n"));
    }
}

}  // namespace
}  // namespace corvane::cli::testing
