// Tools > "View Text Data...": the current sprite's bytes written as text under the runtime
// folder and handed to a stand-in for the desktop's viewer.
#include "Spritemain.h"
#include "scripted_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace vellumite;
using namespace vellumite::ui;
using vellumite::ui::testing::ScriptedDialogs;

namespace {

// Takes the desktop hand-over of local files instead of starting a viewer.
class ViewerStandIn : public QObject {
    Q_OBJECT
public:
    ViewerStandIn() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~ViewerStandIn() override { QDesktopServices::unsetUrlHandler("file"); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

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
        window = std::make_unique<TForm1>(QStringList{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->textExportPath, exportPath());
    }

    QString exportFolder() const { return runtimeDir + "/temp"; }
    QString exportPath() const { return exportFolder() + "/spritedata.txt"; }

    void setPixelBytes(int sprite, const std::vector<int>& bytes) {
        const RecordView record = window->model.bank.SpriteRecordAt(sprite);
        for (int i = 0; i < PixelByteCount; ++i)
            record[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
    }

    QTemporaryDir temp;
    QString runtimeDir;
    bool hadRuntimeDir = false;
    QByteArray savedRuntimeDir;
    ScriptedDialogs dialogs;
    ViewerStandIn viewer;
    std::unique_ptr<TForm1> window;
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
        const SpriteBank bank = window->model.bank;
        viewer.opened.clear();

        window->Viewtextdata1->trigger();

        const QByteArray text = contentsOf(exportPath());
        EXPECT_EQ(text, joined(c.bytes).toLatin1());
        EXPECT_EQ(text.size(), c.length);
        EXPECT_FALSE(text.contains('\n'));
        EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(exportPath())});
        EXPECT_TRUE(window->model.bank.bytes == bank.bytes);
        EXPECT_EQ(window->model.currentSprite, 0);
    }
    EXPECT_TRUE(dialogs.shownBoxes.empty());
}

TEST_F(ViewTextData, ExportsTheCurrentSpriteWithoutItsAttribute) {
    openWindow();
    std::vector<int> bytes(PixelByteCount);
    for (int i = 0; i < PixelByteCount; ++i)
        bytes[static_cast<std::size_t>(i)] = (i * 37) % 256;
    setPixelBytes(130, bytes);
    window->UpperSet->setChecked(true);
    window->ScrollBar1->setValue(2);
    ASSERT_EQ(window->model.currentSprite, 130);

    window->Viewtextdata1->trigger();
    const QByteArray multicolourText = contentsOf(exportPath());
    EXPECT_EQ(multicolourText, joined(bytes).toLatin1());

    window->MCToggle->setChecked(false); // hi-res now: only the attribute byte differs
    ASSERT_EQ(window->model.currentAttribute(), 0x0C);
    window->Viewtextdata1->trigger();
    EXPECT_EQ(contentsOf(exportPath()), multicolourText);
}

TEST_F(ViewTextData, ASecondExportReplacesTheFirst) {
    openWindow();
    setPixelBytes(0, filled(255));
    window->Viewtextdata1->trigger();
    setPixelBytes(0, filled(0));
    window->Viewtextdata1->trigger();
    EXPECT_EQ(contentsOf(exportPath()), joined(filled(0)).toLatin1());
    EXPECT_EQ(viewer.opened.size(), 2);
}

TEST_F(ViewTextData, CreatesAMissingTempFolderForItsOwnerOnly) {
    openWindow();
    ASSERT_FALSE(QFileInfo::exists(exportFolder()));
    window->Viewtextdata1->trigger();

    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(exportFolder()).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(QFileInfo::exists(exportPath()));
    EXPECT_EQ(viewer.opened.size(), 1);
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

        window->Viewtextdata1->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Failed to create temp file");
        EXPECT_EQ(dialogs.shownBoxes[0].title, "");
        EXPECT_EQ(dialogs.shownBoxes[0].buttons, ButtonSet::Ok);
        EXPECT_TRUE(viewer.opened.isEmpty());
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
            window->Viewtextdata1->trigger();
        ASSERT_TRUE(QFileInfo::exists(exportPath()));

        window->FormClose();
        EXPECT_FALSE(QFileInfo::exists(exportPath()));
        window.reset();
    }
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
        viewer.opened.clear();

        window->Viewtextdata1->trigger();

        EXPECT_TRUE(dialogs.shownBoxes.empty());
        const QFileInfo written(exportPath());
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(contentsOf(exportPath()), joined(filled(7)).toLatin1());
        EXPECT_EQ(QFileInfo::exists(victim), row.victimExists);
        if (row.victimExists) {
            EXPECT_EQ(contentsOf(victim), "keep me");
        }
        EXPECT_EQ(viewer.opened.size(), 1);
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
        viewer.opened.clear();

        window->Viewtextdata1->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, "Failed to create temp file");
        EXPECT_TRUE(viewer.opened.isEmpty());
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
    window = std::make_unique<TForm1>(QStringList{});
    if (hadTmp)
        qputenv("TMPDIR", savedTmp);
    else
        qunsetenv("TMPDIR");

    const QString path = window->textExportPath;
    EXPECT_TRUE(path.startsWith(tmp + "/vellumite-")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/temp/spritedata.txt")) << path.toStdString();
    setPixelBytes(0, filled(1));
    window->Viewtextdata1->trigger();
    EXPECT_TRUE(dialogs.shownBoxes.empty());
    EXPECT_EQ(contentsOf(path), joined(filled(1)).toLatin1());
    EXPECT_EQ(viewer.opened.size(), 1);
    EXPECT_EQ(QFileInfo::exists("/temp"), rootTempExisted);

    window.reset();
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"runtime-" + qEnvironmentVariable("USER", "root")});
}

} // namespace

#include "text_export_test.moc"
