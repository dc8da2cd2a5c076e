// The editor killed at a random moment while the user draws: kill -9 after at least 20 strokes,
// 50 rounds. The next start offers the copy, and restoring it gives back every stroke made more
// than a second before the kill (strokes are single pixels, one after another, so what comes back
// must be the first n of them, nothing torn or mixed).
//
// This program is its own helper: with VELLUMITE_CRASH_CHILD=draw it draws until killed, saying
// "stroke N" after each stroke; with =restore it starts as the next run does and says what the
// copy it restored holds.
#include "crash_recovery.h"
#include "main_window.h"
#include "named_widget.h"
#include "platform/application.h"
#include "platform/picture_box.h"
#include "scripted_dialogs.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vellumite;
using namespace vellumite::ui;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 50;
constexpr int StrokesBeforeKill = 20;

// Stroke n sets pixel pair n of sprite 0 (a new window's sprites are multicolour), row by row.
constexpr int Pixels = MulticolourPairs * SpriteRows;

QPoint strokeAt(int n) {
    return {16 * (n % MulticolourPairs) + 7, 8 * (n / MulticolourPairs) + 3};
}

bool strokeShown(ConstRecordView sprite, int n) {
    return ReadMulticolourPixel(sprite, n / MulticolourPairs, n % MulticolourPairs) != 0;
}

int drawUntilKilled() {
    MainWindow window{QStringList{}};
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 2;
    window.keepRecoveryCopies();
    auto* picture = vellumite::ui::testing::named<PictureBox>(window, "Image1");
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    for (int n = 0; n < Pixels; ++n) {
        QTest::mousePress(picture, Qt::LeftButton, {}, strokeAt(n));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, strokeAt(n));
        std::printf("stroke %d\n", n + 1);
        std::fflush(stdout);
        QTest::qWait(static_cast<int>(random() % 60)); // the event loop runs between strokes
    }
    return 3;
}

// "restored N" for a copy holding exactly the first N strokes, "torn" for anything else, "none"
// when nothing was offered.
int restoreAndTell() {
    vellumite::ui::testing::ScriptedDialogs dialogs; // answers Restore
    MainWindow window{QStringList{}};
    window.keepRecoveryCopies();
    if (dialogs.shownBoxes.empty()) {
        std::printf("none\n");
        return 0;
    }
    const ConstRecordView sprite = window.model().bank().SpriteRecordAt(0);
    int strokes = 0;
    while (strokes < Pixels && strokeShown(sprite, strokes))
        ++strokes;
    bool prefix = true;
    for (int n = strokes; n < Pixels; ++n)
        prefix = prefix && !strokeShown(sprite, n);
    for (int i = 1; i < SpriteCount; ++i)
        prefix = prefix && window.model().isBlankSprite(i);
    if (prefix)
        std::printf("restored %d\n", strokes);
    else
        std::printf("torn after %d\n", strokes);
    return 0;
}

// The child's standard output, read line by line as it comes.
class Child {
public:
    Child(const char* mode, const std::string& state) {
        // Everything exec needs is made before fork: other threads run rounds of their own.
        std::vector<std::string> environment;
        for (char** name = environ; *name; ++name)
            if (!std::string_view(*name).starts_with("VELLUMITE_CRASH_CHILD=") &&
                !std::string_view(*name).starts_with("XDG_STATE_HOME="))
                environment.emplace_back(*name);
        environment.push_back(std::string("VELLUMITE_CRASH_CHILD=") + mode);
        environment.push_back("XDG_STATE_HOME=" + state);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::execle("/proc/self/exe", "crash_kill_tests", static_cast<char*>(nullptr),
                     envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        fd_ = out[0];
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The next line, waiting at most until deadline; empty when none came.
    std::string line(Clock::time_point deadline) {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd wait{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char bytes[256];
            const ssize_t n = ::read(fd_, bytes, sizeof bytes);
            if (n <= 0)
                return {};
            buffer_.append(bytes, static_cast<std::size_t>(n));
        }
    }

    void killNow() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

struct Round {
    std::string failure; // empty when the round held
    int strokes = 0;     // said done before the kill
    int older = 0;       // of those, done more than a second before it
    int restored = -1;   // strokes the next run restored; -1 for none offered
};

// One editor drawing, killed at a random moment after 20 strokes, and the next run restoring.
Round killAndRestore(unsigned seed) {
    std::mt19937 random(seed);
    Round round;
    char pattern[] = "/tmp/vellumite-crash-XXXXXX";
    if (!::mkdtemp(pattern))
        return {"no temporary folder"};
    const std::string state = pattern;
    std::vector<Clock::time_point> strokeTimes;
    Clock::time_point killedAt;
    {
        Child drawing("draw", state);
        const auto started = Clock::now();
        while (strokeTimes.size() < StrokesBeforeKill) {
            if (drawing.line(started + std::chrono::seconds(30)).empty()) {
                std::filesystem::remove_all(state);
                return {"the drawing editor stopped"};
            }
            strokeTimes.push_back(Clock::now());
        }
        // On for a random moment of up to 1.5 s.
        const auto killAt = Clock::now() + std::chrono::milliseconds(random() % 1500);
        while (!drawing.line(killAt).empty())
            strokeTimes.push_back(Clock::now());
        killedAt = Clock::now();
        drawing.killNow();
    }
    round.strokes = static_cast<int>(strokeTimes.size());
    while (round.older < round.strokes &&
           strokeTimes[static_cast<std::size_t>(round.older)] <= killedAt - std::chrono::seconds(1))
        ++round.older;

    Child restoring("restore", state);
    const std::string told = restoring.line(Clock::now() + std::chrono::seconds(30));
    std::filesystem::remove_all(state);
    if (told.empty())
        round.failure = "the next run said nothing";
    else if (told.starts_with("torn"))
        round.failure = "the next run restored a torn copy: " + told;
    else if (told == "none")
        round.failure = round.older > 0 ? "no copy was offered" : "";
    else
        round.restored = std::stoi(told.substr(told.find(' ') + 1));
    if (round.failure.empty() && round.restored >= 0 &&
        (round.restored < round.older || round.restored > round.strokes + 1))
        round.failure = "restored " + std::to_string(round.restored) + " strokes";
    return round;
}

TEST(CrashKill, EveryStrokeOlderThanASecondComesBack) {
    // Five rounds at a time, each its own editor and state folder.
    constexpr int AtOnce = 5;
    std::vector<Round> rounds(Rounds);
    for (int first = 0; first < Rounds; first += AtOnce) {
        std::vector<std::thread> running;
        for (int i = first; i < std::min(Rounds, first + AtOnce); ++i)
            running.emplace_back([&rounds, i] {
                rounds[static_cast<std::size_t>(i)] =
                    killAndRestore(20270102u + static_cast<unsigned>(i));
            });
        for (std::thread& round : running)
            round.join();
    }
    int restoredRounds = 0;
    for (int i = 0; i < Rounds; ++i) {
        const Round& round = rounds[static_cast<std::size_t>(i)];
        EXPECT_EQ(round.failure, "") << "round " << i << ": " << round.strokes << " strokes, "
                                     << round.older << " older than 1 s";
        restoredRounds += round.restored >= 0;
    }
    EXPECT_GT(restoredRounds, 0);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const char* child = std::getenv("VELLUMITE_CRASH_CHILD");
    vellumite::ui::Application application(argc, argv);
    const QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    if (child && std::string(child) == "draw")
        return drawUntilKilled();
    if (child && std::string(child) == "restore")
        return restoreAndTell();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
