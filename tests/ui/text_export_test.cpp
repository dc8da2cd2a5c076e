// Tools > "View Text Data...": the current sprite's bytes written as text under the runtime
// folder and handed to a stand-in for the desktop's viewer.
#include "main_window.h"
#include "named_widget.h"
#include "platform/desktop.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::ui::testing::named;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

// Stands in for the desktop's opener: an xdg-open first on PATH that notes the file it was given
// and then runs the body the test chose (by default it ends at once with status 0).
class OpenerStandIn {
public:
    explicit OpenerStandIn(const QString& folder)
        : bin(folder + "/bin"), script(bin + "/xdg-open"), log(folder + "/opened.txt"),
          savedPath(qgetenv("PATH")) {
        QDir().mkpath(bin);
        endWith("exit 0");
        qputenv("PATH", QFile::encodeName(bin) + ":" + savedPath);
    }
    ~OpenerStandIn() { qputenv("PATH", savedPath); }

    void endWith(const QString& body) {
        QFile file(script);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(
            QString("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n%2\n").arg(log, body).toLocal8Bit());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Leaves PATH with no xdg-open at all.
    void takeAway() {
        QFile::remove(script);
        qputenv("PATH", QFile::encodeName(bin));
    }

    // The files the opener was started on, in order.
    QStringList opened() const {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    const QString bin, script, log;

private:
    const QByteArray savedPath;
};

// Every hand-over started has ended and any box it asked for has been answered.
bool handOversEnded() {
    return QTest::qWaitFor([] { return handOversRunning() == 0; }, 20000);
}

QString joined(const std::vector<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(',');
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class ViewTextData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        hadRuntimeDir = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        savedRuntimeDir = qgetenv("XDG_RUNTIME_DIR");
        runtimeDir = temp.path() + "/runtime";
        ASSERT_TRUE(
            QDir().mkdir(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void TearDown() override {
        window.reset();
        if (hadRuntimeDir)
            qputenv("XDG_RUNTIME_DIR", savedRuntimeDir);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    // The window forms its export path when it is made, so the runtime folder is set first.
    void openWindow() {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir));
        window = std::make_unique<MainWindow>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->textExportPath(), exportPath());
    }

    QString exportFolder() const { return runtimeDir + "/temp"; }
    QString exportPath() const { return exportFolder() + "/spritedata.txt"; }

    // The sprite's pixel bytes, laid in with the rest of the bank as it was.
    void setPixelBytes(int sprite, const std::vector<int>& bytes) {
        SpriteBank bank = window->model().bank();
        const RecordView record = bank.SpriteRecordAt(sprite);
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
        window->model().replaceBank(bank);
    }

    QTemporaryDir temp;
    QString runtimeDir;
    bool hadRuntimeDir = false;
    QByteArray savedRuntimeDir;
    ScriptedDialogs dialogs;
    OpenerStandIn opener{temp.path()};
    std::unique_ptr<MainWindow> window;
};

struct TextCase {
    const char* name;
    std::vector<int> bytes;
    int length;
};

std::vector<int> filled(int value) {
    return std::vector<int>(PixelByteCount, value);
}

std::vector<int> firstRow(int a, int b, int c) {
    std::vector<int> bytes(PixelByteCount, 0);
    bytes[0] = a;
    bytes[1] = b;
    bytes[2] = c;
    return bytes;
}

const TextCase textCases[] = {
    {"all zero", filled(0), 125},
    {"all 255", filled(255), 251},
    {"first row 255, 0, 24", firstRow(255, 0, 24), 128},
};

TEST_F(ViewTextData, WritesThePixelBytesAsOneLineAndHandsTheFileOver) {
    openWindow();
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.name);
        setPixelBytes(0, c.bytes);
        const SpriteBank bank = window->model().bank();
        QFile::remove(opener.log);

        named<QAction>(*window, "Viewtextdata1")->trigger();
        ASSERT_TRUE(handOversEnded());

        const QByteArray text = contentsOf(exportPath());
        EXPECT_EQ(text, joined(c.bytes).toLatin1());
        EXPECT_EQ(text.size(), c.length);
        EXPECT_FALSE(text.contains('\n'));
        EXPECT_EQ(opener.opened(), QStringList{exportPath()});
        EXPECT_TRUE(window->model().bank().bytes == bank.bytes);
        EXPECT_EQ(window->model().currentSprite(), 0);
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

TEST_F(ViewTextData, ExportsTheCurrentSpriteWithoutItsAttribute) {
    openWindow();
    std::vector<int> bytes(PixelByteCount);
    for (int i = 0; i < PixelByteCount; ++i)
        bytes[static_cast<std::size_t>(i)] = (i * 37) % 256;
    setPixelBytes(130, bytes);
    named<QCheckBox>(*window, "UpperSet")->setChecked(true);
    named<QScrollBar>(*window, "ScrollBar1")->setValue(2);
    ASSERT_EQ(window->model().currentSprite(), 130);

    named<QAction>(*window, "Viewtextdata1")->trigger();
    const QByteArray multicolourText = contentsOf(exportPath());
    EXPECT_EQ(multicolourText, joined(bytes).toLatin1());

    named<QCheckBox>(*window, "MCToggle")
        ->setChecked(false); // hi-res now: only the attribute byte differs
    ASSERT_EQ(window->model().currentAttribute(), 0x0C);
    named<QAction>(*window, "Viewtextdata1")->trigger();
    EXPECT_EQ(contentsOf(exportPath()), multicolourText);
}

TEST_F(ViewTextData, ASecondExportReplacesTheFirst) {
    openWindow();
    setPixelBytes(0, filled(255));
    named<QAction>(*window, "Viewtextdata1")->trigger();
    setPixelBytes(0, filled(0));
    named<QAction>(*window, "Viewtextdata1")->trigger();
    EXPECT_EQ(contentsOf(exportPath()), joined(filled(0)).toLatin1());
    ASSERT_TRUE(handOversEnded());
    EXPECT_EQ(opener.opened(), (QStringList{exportPath(), exportPath()}));
}

TEST_F(ViewTextData, CreatesAMissingTempFolderForItsOwnerOnly) {
    openWindow();
    ASSERT_FALSE(QFileInfo::exists(exportFolder()));
    named<QAction>(*window, "Viewtextdata1")->trigger();

    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(exportFolder()).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(exportPath()));
    ASSERT_TRUE(handOversEnded());
    EXPECT_EQ(opener.opened(), QStringList{exportPath()});
}

struct BlockedCase {
    const char* name;
    std::function<void(const QString& folder, const QString& file)> block;
};

TEST_F(ViewTextData, SaysSoAndHandsNothingOverWhenTheFileCannotBeMade) {
    const BlockedCase blocked[] = {
        {"a file where the temp folder should be",
         [](const QString& folder, const QString&) {
             QFile stray(folder);
             ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
         }},
        {"a folder where the export file should be",
         [](const QString& folder, const QString& file) {
             ASSERT_TRUE(QDir().mkpath(folder));
             ASSERT_TRUE(QDir().mkdir(file));
         }},
    };
    openWindow();
    for (const BlockedCase& c : blocked) {
        SCOPED_TRACE(c.name);
        QDir(exportFolder()).removeRecursively();
        QFile::remove(exportFolder());
        c.block(exportFolder(), exportPath());
        dialogs.shownBoxes.clear();

        named<QAction>(*window, "Viewtextdata1")->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Failed to create temp file");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::Ok);
        EXPECT_EQ(handOversRunning(), 0);
        EXPECT_TRUE(opener.opened().isEmpty());
        EXPECT_FALSE(QFileInfo(exportPath()).isFile());
    }
}

TEST_F(ViewTextData, QuittingDeletesTheExportFileWhoeverWroteIt) {
    const bool exportedThisRun[] = {true, false};
    for (const bool exported : exportedThisRun) {
        SCOPED_TRACE(exported ? "written by this run" : "left from before");
        if (!exported) {
            ASSERT_TRUE(QDir().mkpath(exportFolder()));
            QFile leftOver(exportPath());
            ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
        }
        openWindow();
        if (exported)
            named<QAction>(*window, "Viewtextdata1")->trigger();
        ASSERT_TRUE(QFileInfo::exists(exportPath()));

        // Quit as the user does: the close box, its "Really Quit?" answered OK.
        ASSERT_TRUE(window->close());
        EXPECT_FALSE(QFileInfo::exists(exportPath()));
        window.reset();
    }
    // The quit question is the only box: removing the file says nothing.
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{"Really Quit?", "Really Quit?"}));
}

// The opener failing is not the user's doing: a box says so and where the text is, once the opener
// has ended; the file stays for the user to open.
TEST_F(ViewTextData, SaysWhereTheTextIsWhenTheOpenerFails) {
    struct Case {
        const char* name;
        std::function<void(OpenerStandIn&)> arrange;
        QString reason;
    };
    const Case cases[] = {
        {"no xdg-open", [](OpenerStandIn& o) { o.takeAway(); }, "xdg-open could not be started."},
        {"xdg-open fails and says why",
         [](OpenerStandIn& o) {
             o.endWith("echo 'xdg-open: no method available' >&2\n"
                       "echo '/usr/bin/xdg-open: 882: x-terminal-emulator: not found' >&2\nexit 3");
         },
         "xdg-open ended with status 3: /usr/bin/xdg-open: 882: x-terminal-emulator: not found."},
        {"xdg-open fails silently", [](OpenerStandIn& o) { o.endWith("exit 4"); },
         "xdg-open ended with status 4."},
        {"xdg-open killed", [](OpenerStandIn& o) { o.endWith("kill -9 $$"); },
         "xdg-open ended abnormally."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenerStandIn stand(temp.path() + "/" + c.name);
        c.arrange(stand);
        openWindow();
        dialogs.shownBoxes.clear();

        named<QAction>(*window, "Viewtextdata1")->trigger();
        ASSERT_TRUE(handOversEnded());

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text,
                  "The text could not be shown.\n" + c.reason + "\nThe text is in " + exportPath());
        EXPECT_EQ(dialogs.shownBoxes[0].title, "Vellumite");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::Ok);
        EXPECT_EQ(contentsOf(exportPath()), joined(filled(0)).toLatin1());
        window.reset();
    }
}

// The opener may take seconds (or wait for its viewer): the window goes on meanwhile, and the box
// comes only when the opener has ended.
TEST_F(ViewTextData, TheWindowGoesOnWhileTheOpenerRuns) {
    const QString release = temp.path() + "/release";
    // Bounded, so that a window that waits for the opener fails the test instead of hanging it.
    opener.endWith(QString("n=0\nwhile [ ! -e '%1' ] && [ $n -lt 200 ]; do sleep 0.05; "
                           "n=$((n+1)); done\nexit 5")
                       .arg(release));
    openWindow();
    named<QAction>(*window, "Viewtextdata1")->trigger();
    ASSERT_EQ(handOversRunning(), 1);
    ASSERT_FALSE(QFileInfo::exists(release));

    named<QScrollBar>(*window, "ScrollBar1")->setValue(5);
    EXPECT_EQ(window->model().currentSprite(), 5);
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_EQ(handOversRunning(), 1);

    QFile(release).open(QIODevice::WriteOnly);
    ASSERT_TRUE(handOversEnded());
    ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
    EXPECT_TRUE(dialogs.shownBoxes[0].text.contains("status 5"))
        << dialogs.shownBoxes[0].text.toStdString();
}

TEST_F(ViewTextData, ClosingTheWindowWhileTheOpenerRunsShowsNothing) {
    opener.endWith("exec sleep 30");
    openWindow();
    named<QAction>(*window, "Viewtextdata1")->trigger();
    ASSERT_EQ(handOversRunning(), 1);

    window.reset();
    EXPECT_EQ(handOversRunning(), 0);
    QTest::qWait(20);
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

// Whatever stands at the export file's name is replaced by a regular file; a link is never
// followed, so what it points to is not written, nor created when missing.
TEST_F(ViewTextData, TheExportFileIsNeverReachedThroughALink) {
    const QString victim = temp.path() + "/victim.txt";
    const struct {
        const char* name;
        bool victimExists;
    } rows[] = {{"a link to another file", true}, {"a dangling link", false}};
    openWindow();
    setPixelBytes(0, filled(7));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(victim);
        ::mkdir(QFile::encodeName(exportFolder()).constData(), 0700);
        QFile::remove(exportPath());
        if (row.victimExists) {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        ASSERT_TRUE(QFile::link(victim, exportPath()));
        QFile::remove(opener.log);

        named<QAction>(*window, "Viewtextdata1")->trigger();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        const QFileInfo written(exportPath());
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(contentsOf(exportPath()), joined(filled(7)).toLatin1());
        EXPECT_EQ(QFileInfo::exists(victim), row.victimExists);
        if (row.victimExists) {
            EXPECT_EQ(contentsOf(victim), "keep me");
        }
        ASSERT_TRUE(handOversEnded());
        EXPECT_EQ(opener.opened(), QStringList{exportPath()});
    }
}

// The folder temp is used only while it is a real folder of this user that nobody else may
// enter; otherwise the export fails as for a missing folder, and nothing is written anywhere.
TEST_F(ViewTextData, RefusesATempFolderThatIsNotPrivate) {
    const QString elsewhere = temp.path() + "/elsewhere";
    const struct {
        const char* name;
        std::function<void(const QString& folder)> make;
    } rows[] = {
        {"a link to a private folder",
         [&](const QString& folder) {
             ASSERT_TRUE(
                 QDir().mkdir(elsewhere, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
             ASSERT_TRUE(QFile::link(elsewhere, folder));
         }},
        {"a folder others may enter",
         [](const QString& folder) {
             ASSERT_TRUE(QDir().mkdir(folder));
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
         }},
        {"a folder of another user",
         [](const QString& folder) {
             ASSERT_TRUE(QDir().mkdir(folder));
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
             ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
         }},
    };
    openWindow();
    for (const auto& row : rows) {
        if (std::string(row.name) == "a folder of another user" && ::geteuid() != 0)
            continue; // only root can give a folder away
        SCOPED_TRACE(row.name);
        QDir(elsewhere).removeRecursively();
        QFile::remove(exportFolder());
        QDir(exportFolder()).removeRecursively();
        row.make(exportFolder());
        dialogs.shownBoxes.clear();
        QFile::remove(opener.log);

        named<QAction>(*window, "Viewtextdata1")->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Failed to create temp file");
        ASSERT_TRUE(handOversEnded());
        EXPECT_TRUE(opener.opened().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(exportPath()));
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
}

// When the desktop's runtime folder cannot be had (its fallback belongs to someone else), the
// export goes to a private folder the program makes for itself, never to /temp at the root; the
// folder goes again with the window.
TEST_F(ViewTextData, AnUnusableRuntimeFolderGivesAFolderOfOurOwn) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the runtime folder to another user";
    const bool rootTempExisted = QFileInfo::exists("/temp");
    const QString tmp = temp.path() + "/tmp";
    ASSERT_TRUE(QDir().mkdir(tmp));
    // Qt falls back to <temp path>/runtime-<user>; that one belongs to nobody.
    const QString fallback = tmp + "/runtime-" + qEnvironmentVariable("USER", "root");
    ASSERT_TRUE(QDir().mkdir(fallback));
    ASSERT_EQ(::chown(QFile::encodeName(fallback).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0700), 0);
    const QByteArray savedTmp = qgetenv("TMPDIR");
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    qunsetenv("XDG_RUNTIME_DIR");
    window = std::make_unique<MainWindow>(QStringList{});
    if (hadTmp)
        qputenv("TMPDIR", savedTmp);
    else
        qunsetenv("TMPDIR");

    const QString path = window->textExportPath();
    EXPECT_TRUE(path.startsWith(tmp + "/vellumite-")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/temp/spritedata.txt")) << path.toStdString();
    setPixelBytes(0, filled(1));
    named<QAction>(*window, "Viewtextdata1")->trigger();
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_EQ(contentsOf(path), joined(filled(1)).toLatin1());
    ASSERT_TRUE(handOversEnded());
    EXPECT_EQ(opener.opened(), QStringList{path});
    EXPECT_EQ(QFileInfo::exists("/temp"), rootTempExisted);

    window.reset();
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"runtime-" + qEnvironmentVariable("USER", "root")});
}

} // namespace
