// cellforge's command line: which arguments are options and which are files, and the built
// program answering --help, --version, a bad option and a missing display.
#include "command_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vellumite::ui {
namespace {

namespace fs = std::filesystem;

// Builds argv as main would get it: the program's name first and a null pointer last, which argc
// does not count. For {"a.spr"} argc is 2 and argv has three entries.
CommandLine parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "cellforge");
    std::vector<const char*> argv;
    // By reference, since the pointers must point into args itself; those of a loop copy would
    // dangle.
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

std::string shown(const std::vector<std::string>& args) {
    std::string text = "cellforge";
    for (const std::string& arg : args)
        text += " '" + arg + "'";
    return text;
}

TEST(CommandLineParser, KeepsEveryOperandAsGivenAndStopsOptionsAtTheFirst) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::vector<std::string> operands;
        std::string badOption;
    };
    // The first argument that is not an operand decides, and later ones are not looked at:
    // "--help" before "--bogus" shows the help, the other way round it is a bad option. A leading
    // "--" is dropped and makes all after it operands, so {"--", "--", "x"} leaves "--" and "x".
    // After the first operand even "--" is kept as a file name.
    const Case cases[] = {
        {{}, Action::Run, {}, ""},
        {{"ship.spr"}, Action::Run, {"ship.spr"}, ""},
        {{"a.spr", "b.spr"}, Action::Run, {"a.spr", "b.spr"}, ""},
        {{"bad\xff.spr"}, Action::Run, {"bad\xff.spr"}, ""},
        {{"-"}, Action::Run, {"-"}, ""},
        {{"--", "-ship.spr"}, Action::Run, {"-ship.spr"}, ""},
        {{"--", "--help"}, Action::Run, {"--help"}, ""},
        {{"--", "--", "x"}, Action::Run, {"--", "x"}, ""},
        {{"--"}, Action::Run, {}, ""},
        {{"ship.spr", "--help"}, Action::Run, {"ship.spr", "--help"}, ""},
        {{"ship.spr", "--"}, Action::Run, {"ship.spr", "--"}, ""},
        {{"--help"}, Action::ShowHelp, {}, ""},
        {{"-h", "ship.spr"}, Action::ShowHelp, {}, ""},
        {{"--version"}, Action::ShowVersion, {}, ""},
        {{"--version", "--help"}, Action::ShowVersion, {}, ""},
        {{"--help", "--bogus"}, Action::ShowHelp, {}, ""},
        {{"--bogus", "--help"}, Action::BadOption, {}, "--bogus"},
        {{"-ship.spr"}, Action::BadOption, {}, "-ship.spr"},
        {{"--help=1"}, Action::BadOption, {}, "--help=1"},
        {{"-platform", "offscreen"}, Action::BadOption, {}, "-platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const CommandLine line = parsed(c.args);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.operands, c.operands);
        EXPECT_EQ(line.badOption, c.badOption);
    }
}

struct ProgramRun {
    int exitStatus = -1; // -1: ended by a signal
    std::string out, err;
};

// Gives each test a temporary folder of its own. The program runs in "work" inside it, while its
// captured output lies beside "work", so that the capture does not count when a test asks whether
// the program left files behind.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer, and
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "vellumite-cmdline-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directory(workFolder());
    }
    void TearDown() override {
        // The overload with an error code does not throw on a file system error, so a failed
        // clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path workFolder() const { return folder_ / "work"; }

    bool workFolderIsEmpty() const { return fs::is_empty(workFolder()); }

    // Starts cellforge in the work folder with the environment changed as given (an empty
    // optional removes the variable). Waits at most `patience` for it to end; a program still
    // running then is killed and reported as nullopt.
    std::optional<ProgramRun> run(const std::vector<std::string>& args,
                                  const std::map<std::string, std::optional<std::string>>& changes,
                                  std::chrono::milliseconds patience = std::chrono::seconds(60)) {
        // A map, so that a change replaces an inherited variable instead of adding a second entry
        // of the same name.
        std::map<std::string, std::string> env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            // Only the first equals sign separates: "A=b=c" is the variable A with the value
            // "b=c".
            const std::size_t equals = text.find('=');
            env[text.substr(0, equals)] =
                equals == std::string::npos ? "" : text.substr(equals + 1);
        }
        for (const auto& [name, value] : changes) {
            if (value)
                env[name] = *value;
            else
                env.erase(name);
        }
        std::vector<std::string> envText;
        for (const auto& [name, value] : env)
            envText.push_back(name + "=" + value);
        // Pointers are taken only once envText is complete. A later push_back could move the
        // strings, and with them the characters of short ones, leaving the pointers dangling. The
        // same holds for argText below.
        std::vector<char*> envp;
        for (std::string& text : envText)
            envp.push_back(text.data());
        envp.push_back(nullptr);

        std::vector<std::string> argText{CELLFORGE_PROGRAM};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& text : argText)
            argv.push_back(text.data());
        argv.push_back(nullptr);

        // Files rather than pipes: the loop below only polls and reads nothing, so a program with
        // much to say would block on a full pipe until it was killed.
        const std::string outPath = (folder_ / "stdout").string();
        const std::string errPath = (folder_ / "stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // O_TRUNC matters because one test calls run several times in the same folder; without it,
        // the end of a longer earlier output would remain.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The child carries out these actions in order. With the change of folder last, the output
        // paths are still resolved from the test's own folder.
        posix_spawn_file_actions_addchdir_np(&actions, workFolder().c_str());
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, CELLFORGE_PROGRAM, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            // Marks the test as failed but does not end it; the caller gets a run with status -1
            // and no output.
            ADD_FAILURE() << "cannot start " << CELLFORGE_PROGRAM;
            return ProgramRun{};
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        // With WNOHANG waitpid returns 0 as long as the child runs; once it has ended, the call
        // also collects its status.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // Waits without WNOHANG, so the killed child is collected and gone before TearDown
                // removes its folder.
                waitpid(pid, &status, 0);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ProgramRun result;
        // WEXITSTATUS means something only after a normal exit, hence the check first.
        result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = contents(outPath);
        result.err = contents(errPath);
        return result;
    }

    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // X display numbers with no server behind them: no socket and no lock file.
    static std::string unusedDisplay() {
        for (int n = 150; n < 1000; ++n) {
            const std::string number = std::to_string(n);
            if (!fs::exists("/tmp/.X11-unix/X" + number) &&
                !fs::exists("/tmp/.X" + number + "-lock"))
                return ":" + number;
        }
        return ":999";
    }

private:
    fs::path folder_;
};

// Takes connections to an X display number and never answers them, like a stopped X server. The
// socket is in the abstract namespace, where X clients on Linux look first.
class SilentXServer {
public:
    SilentXServer() {
        // Begins above the 150 where unusedDisplay begins. An abstract socket has no file, so
        // unusedDisplay would not notice that this number is in use.
        for (int n = 170; n < 1000 && display.empty(); ++n) {
            const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            // The first byte of sun_path stays zero, which is what puts the name in the abstract
            // namespace.
            name.copy(address.sun_path + 1, name.size());
            // An abstract name has no terminator; the length alone says where it ends. For X170
            // that is 2 bytes of family, 1 zero byte and 19 of name, 22 in all. With the size of
            // the whole structure the trailing zeros would be part of the name, and no client
            // would find it.
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            // The file check passes over numbers that have an ordinary socket file, and bind fails
            // if the abstract name is taken; either way the next number is tried. After listen the
            // kernel completes connections by itself, so clients connect although accept is never
            // called.
            if (!fs::exists(name) && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                listen(fd, 8) == 0) {
                fd_ = fd;
                display = ":" + std::to_string(n);
            } else {
                close(fd);
            }
        }
    }
    // Closing the socket also frees its abstract name; there is no file to remove.
    ~SilentXServer() {
        if (fd_ >= 0)
            close(fd_);
    }

    std::string display; // empty when no number was free

private:
    int fd_ = -1;
};

// The X platform with nothing to connect to: the state a console or an ssh session without
// forwarding is in.
const std::map<std::string, std::optional<std::string>> noDisplay = {
    {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

// Each case runs with no display to reach, so a right answer also shows that options are dealt
// with before a display is needed. Status 0 is an answer, 2 a refused option; the next test
// expects 1 for a missing display.
TEST_F(Program, AnswersItsOptionsWithoutADisplayAndOpensNoFile) {
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string out;
        std::string err;
    };
    const std::string version = "cellforge (Vellumite) " VELLUMITE_VERSION "\n";
    const std::string refused = "Try 'cellforge --help'.\n";
    const Case cases[] = {
        {{"--help"}, 0, UsageText, ""},
        {{"-h"}, 0, UsageText, ""},
        {{"--version"}, 0, version, ""},
        {{"--version", "ship.spr"}, 0, version, ""},
        {{"--bogus"}, 2, "", "cellforge: unrecognised option '--bogus'\n" + refused},
        {{"-x", "--help"}, 2, "", "cellforge: unrecognised option '-x'\n" + refused},
        {{"-ship.spr"}, 2, "", "cellforge: unrecognised option '-ship.spr'\n" + refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.args));
        const std::optional<ProgramRun> result = run(c.args, noDisplay);
        // Must be an ASSERT: the lines below dereference result, which is empty when the program
        // had to be killed.
        ASSERT_TRUE(result) << "still running";
        EXPECT_EQ(result->exitStatus, c.exitStatus);
        EXPECT_EQ(result->out, c.out);
        EXPECT_EQ(result->err, c.err);
        EXPECT_TRUE(workFolderIsEmpty());
    }
}

TEST_F(Program, SaysInOneLineThatThereIsNoDisplay) {
    struct Case {
        const char* name;
        std::map<std::string, std::optional<std::string>> env;
        std::vector<std::string> args;
        std::string reason;
    };
    const std::string unused = unusedDisplay();
    // Has to outlive the loop below, since the socket takes connections only while this object
    // exists.
    const SilentXServer silent;
    ASSERT_FALSE(silent.display.empty());
    // The two cases with option-like file names expect the display error, which proves that
    // "--help" after "--" and "--version" after a file were not obeyed.
    const Case cases[] = {
        {"DISPLAY not set", noDisplay, {}, "DISPLAY is not set"},
        {"DISPLAY with no server",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", unused}},
         {"ship.spr"},
         "\"" + unused + "\""},
        {"a display that takes the connection and never answers",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", silent.display}},
         {},
         "the display \"" + silent.display + "\" does not answer"},
        {"a file named like an option", noDisplay, {"--", "--help"}, "DISPLAY is not set"},
        {"an option after the file", noDisplay, {"ship.spr", "--version"}, "DISPLAY is not set"},
        {"a platform that is not there",
         {{"QT_QPA_PLATFORM", "no-such-platform"}},
         {},
         "no-such-platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ProgramRun> result = run(c.args, c.env);
        ASSERT_TRUE(result) << "still running";
        EXPECT_EQ(result->exitStatus, 1);
        EXPECT_EQ(result->out, "");
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix.
        EXPECT_EQ(result->err.rfind("cellforge: ", 0), 0u) << result->err;
        EXPECT_NE(result->err.find(c.reason), std::string::npos) << result->err;
        // The first newline must be the last character, which means exactly one line. On empty
        // output both sides would be npos and agree; the prefix check above catches that case.
        EXPECT_EQ(result->err.find('\n'), result->err.size() - 1) << result->err;
    }
}

// The offscreen platform needs no display: the window comes up and waits for the user, and the
// display check must not stand in its way.
TEST_F(Program, RunsOnThePlatformThatNeedsNoDisplay) {
    const std::optional<ProgramRun> result =
        run({}, {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", std::nullopt}},
            std::chrono::milliseconds(1500));
    // Here an empty result is the success: the program was still running after 1.5 seconds and was
    // killed. The message is evaluated only on failure, when result holds a value, so
    // dereferencing it there is valid.
    EXPECT_FALSE(result) << "ended with status " << result->exitStatus << ": " << result->err;
}

} // namespace
} // namespace vellumite::ui
