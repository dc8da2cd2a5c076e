// The editor where the environment is not what a desktop session gives: no HOME or a read-only
// one, no runtime folder or a read-only one, a TMPDIR that names nothing, a C locale with a file
// name that is not UTF-8. In each it starts, saves (a new pair, and a file written in place, which
// needs a backup), exports a sheet and the text data, and shows no box. Read-only folders are
// read-only mounts, which hold even for root (skipped where mounting is not permitted). The
// executable runs under LC_ALL=C.
#include "../files/scoped_environment.h"
#include "main_window_fixture.h"
#include "platform/desktop.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

namespace vellumite::ui::testing {
namespace {

using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;
namespace fs = std::filesystem;

class OddEnvironment;

struct EnvironmentCase {
    const char* name;
    std::function<void(OddEnvironment&)> arrange;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) {
    *out << c.name;
}

class OddEnvironment : public MainWindowTest,
                       public ::testing::WithParamInterface<EnvironmentCase> {
public:
    // A read-only file system at at(name), empty, with the given mode for its root.
    void mountReadOnly(const std::string& name, const char* mode) {
        const std::string folder = at(name);
        ASSERT_TRUE(fs::create_directory(folder));
        const std::string options = std::string("size=64k,mode=") + mode;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV,
                    options.c_str()) != 0)
            GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
        mounts_.push_back(folder);
    }

    vellumite::testing::ScopedEnvironment environment;
    QByteArrayList arguments; // the command line, when a case gives one
    Bytes opened;             // what that command line opens

protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(fs::create_directory(at("work")));
        // The desktop's opener, standing in: it notes the file it was given.
        ASSERT_TRUE(fs::create_directory(at("bin")));
        writeText(at("bin/xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > '" + at("opened") + "'\n");
        fs::permissions(at("bin/xdg-open"), fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        environment.set("PATH", at("bin") + ":" + (path ? path : "/usr/bin:/bin"));
        // Backups of the writes in place go to the test's folder unless a case says otherwise.
        environment.set("XDG_STATE_HOME", at("state"));
        // So do the runtime folder and the temporary one (where Qt makes a runtime folder when
        // none is set): the text data file in a folder every test process shared was removed by
        // one editor closing while another read it.
        ASSERT_TRUE(fs::create_directory(at("own-runtime")));
        ASSERT_TRUE(fs::create_directory(at("own-tmp")));
        fs::permissions(at("own-runtime"), fs::perms::owner_all);
        fs::permissions(at("own-tmp"), fs::perms::owner_all);
        environment.set("XDG_RUNTIME_DIR", at("own-runtime"));
        environment.set("TMPDIR", at("own-tmp"));
    }

    void TearDown() override {
        window_.reset();
        for (const std::string& folder : mounts_)
            EXPECT_EQ(::umount2(folder.c_str(), MNT_DETACH), 0) << std::strerror(errno);
        MainWindowTest::TearDown();
    }

    static void writeText(const std::string& path, const std::string& text) {
        writeBytes(path, Bytes(text.begin(), text.end()));
    }

    static void run(QWidget& window, const char* action) {
        QAction* command = window.findChild<QAction*>(action);
        ASSERT_NE(command, nullptr) << action;
        command->trigger();
    }

private:
    std::vector<std::string> mounts_;
};

TEST_P(OddEnvironment, TheEditorStartsSavesAndExports) {
    GetParam().arrange(*this);
    if (IsSkipped())
        return;
    auto& window = arguments.isEmpty() ? start() : start(arguments);
    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();

    // A new pair.
    dialogs.saveAnswers = {path("work/new.spr")};
    run(window, "SaveAll1");
    const Bytes saved = readBytes(at("work/new.spr"));
    EXPECT_EQ(saved.size(), 16384u);
    EXPECT_EQ(readBytes(at("work/new.spr.inf")).size(), 3u);
    if (!opened.empty()) {
        EXPECT_TRUE(std::equal(opened.begin(), opened.end(), saved.begin()))
            << "the file named on the command line was not the one loaded";
        EXPECT_EQ(readBytes(at("work/new.spr.inf")), (Bytes{1, 2, 3}));
    }
    // A file with a second name is written in place, after its old contents went to a backup.
    writeBytes(at("work/linked.spr"), vellumite::testing::pattern(64, 1));
    fs::create_hard_link(at("work/linked.spr"), at("work/other.spr"));
    dialogs.saveAnswers = {path("work/linked.spr")};
    run(window, "SaveAll1");
    EXPECT_EQ(readBytes(at("work/other.spr")), readBytes(at("work/new.spr")));
    // A sheet.
    dialogs.rangeAnswers = {std::pair{0, 3}};
    dialogs.exportAnswers = {ChosenFile{path("work/out.png"), 0}};
    run(window, "Export1");
    EXPECT_FALSE(readBytes(at("work/out.png")).empty());
    // The text data, handed to the opener.
    run(window, "Viewtextdata1");
    ASSERT_TRUE(QTest::qWaitFor([] { return handOversRunning() == 0; }, 20000));
    const Bytes handedOver = readBytes(at("opened"));
    ASSERT_FALSE(handedOver.empty()) << "nothing was handed to the opener";
    const Bytes text = readBytes(std::string(handedOver.begin(), handedOver.end()));
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 62) << "not the 63 numbers of a sprite";

    EXPECT_TRUE(dialogs.shownBoxes.empty()) << dialogs.shownTexts().join("; ").toStdString();
}

// The locale the program was started in, as the C library would choose it from the environment.
bool startedInUtf8Locale() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            locale = value;
            break;
        }
    for (char& c : locale)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

const EnvironmentCase Cases[] = {
    {"HomeUnset",
     [](OddEnvironment& t) {
         t.environment.set("HOME", std::nullopt);
         t.environment.set("XDG_STATE_HOME", std::nullopt);
     }},
    // The backups go to the session's runtime folder then.
    {"HomeReadOnly",
     [](OddEnvironment& t) {
         t.mountReadOnly("home", "0755");
         t.environment.set("HOME", t.at("home"));
         t.environment.set("XDG_STATE_HOME", std::nullopt);
         fs::create_directory(t.at("runtime"));
         fs::permissions(t.at("runtime"), fs::perms::owner_all);
         t.environment.set("XDG_RUNTIME_DIR", t.at("runtime"));
     }},
    {"RuntimeFolderUnset",
     [](OddEnvironment& t) { t.environment.set("XDG_RUNTIME_DIR", std::nullopt); }},
    {"RuntimeFolderReadOnly",
     [](OddEnvironment& t) {
         t.mountReadOnly("runtime", "0700");
         t.environment.set("XDG_RUNTIME_DIR", t.at("runtime"));
     }},
    {"TmpdirMissing", [](OddEnvironment& t) { t.environment.set("TMPDIR", t.at("missing")); }},
    {"RuntimeFolderUnsetAndTmpdirMissing",
     [](OddEnvironment& t) {
         t.environment.set("XDG_RUNTIME_DIR", std::nullopt);
         t.environment.set("TMPDIR", t.at("missing"));
     }},
    {"CLocaleAndANameThatIsNotUtf8",
     [](OddEnvironment& t) {
         if (startedInUtf8Locale())
             GTEST_SKIP() << "started in a UTF-8 locale; the test executable runs under LC_ALL=C";
         const std::string name = t.at("work/bad\xFF.spr");
         t.opened = vellumite::testing::pattern(1024, 2);
         writeBytes(name, t.opened);
         writeBytes(name + ".inf", {1, 2, 3});
         t.arguments = {QByteArray::fromStdString(name)};
     }},
};

INSTANTIATE_TEST_SUITE_P(, OddEnvironment, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vellumite::ui::testing
