// The settings file is read only when it is a regular file of sane size: anything else is
// ignored with a note on standard error, left as it is, and the VIC-II view opens on its defaults.
#include "../files/file_test_support.h"
#include "platform/user_settings.h"
#include "vic_view/vic_view.h"
#include "vic_view_settings.h"
#include "window_fixture.h"

#include <QSettings>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace vellumite;
using namespace vellumite::ui;
using namespace vellumite::ui::testing;

namespace {

class UserSettingsTest : public vellumite::testing::TempFolderTest {
protected:
    // The folder is made here because the tests put a file, FIFO, link or folder at the settings
    // path themselves, and neither an output stream nor mkfifo creates missing parent folders.
    void SetUp() override {
        TempFolderTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(at("config")));
        std::filesystem::create_directories(at("config/vellumite"));
    }

    std::string settingsFile() const { return at("config/vellumite/cellforge.conf"); }

    static void writeText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    // Uses lstat, so a link is reported as a link and not as its target, and nothing is opened,
    // which could block on a FIFO. A regular file carries its size: one replaced by a short
    // rewrite gives a different string.
    static std::string kindOf(const std::string& path) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return "missing";
        if (S_ISFIFO(status.st_mode))
            return "fifo";
        if (S_ISDIR(status.st_mode))
            return "folder";
        if (S_ISLNK(status.st_mode))
            return "link";
        return "file of " + std::to_string(status.st_size);
    }
};

TEST_F(UserSettingsTest, ARegularFileIsReadAndWritten) {
    writeText(settingsFile(), "[VicView]\nacross=3\n");
    EXPECT_EQ(userSettingsPath().toStdString(), settingsFile());
    ::testing::internal::CaptureStderr();
    {
        // The scope destroys the store, which flushes the new value to disk before the file is
        // opened again below.
        const std::unique_ptr<QSettings> store = openUserSettings();
        EXPECT_EQ(store->value("VicView/across").toInt(), 3);
        store->setValue("VicView/down", 2);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(openUserSettings()->value("VicView/down").toInt(), 2);
}

TEST_F(UserSettingsTest, AnythingButARegularFileOfSaneSizeIsIgnoredAndLeftAsItIs) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        // The tail of the expected note, compared word for word.
        const char* reason;
    } rows[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is not a regular file"},
        {"a link to a FIFO",
         [this](const std::string& path) {
             ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
             std::filesystem::create_symlink(at("fifo"), path);
         },
         "it is not a regular file"},
        {"a link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "it is not a regular file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "it is not a regular file"},
        {"a huge file",
         [](const std::string& path) {
             writeText(path, "[VicView]\nacross=3\n");
             // One byte over the limit. The valid text stays at the front and the rest is filled
             // with zeros, so across=3 would turn up if the size were not checked first.
             std::filesystem::resize_file(path, MaxSettingsFileSize + 1);
         },
         "it is too large"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts with nothing at either path, since mkfifo and create_symlink fail on an
        // existing name. remove_all takes a link away without following it, so /dev/zero itself is
        // untouched.
        std::filesystem::remove_all(settingsFile());
        std::filesystem::remove_all(at("fifo"));
        row.make(settingsFile());
        const std::string kindBefore = kindOf(settingsFile());

        ::testing::internal::CaptureStderr();
        {
            const std::unique_ptr<QSettings> store = openUserSettings();
            EXPECT_FALSE(store->contains("VicView/across"));
            store->setValue("VicView/across", 4);
            // Forces out the value just set while the store is open, so a store still tied to this
            // path would replace or change what lies there.
            store->sync();
        }
        const std::string note = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(note,
                  "cellforge: settings in " + settingsFile() + " ignored: " + row.reason + "\n");
        EXPECT_EQ(kindOf(settingsFile()), kindBefore);
        // QSettings locks a file it writes through a .lock file beside it; none may be left here.
        EXPECT_EQ(listing().count("config/vellumite/cellforge.conf.lock"), 0u);
    }
}

// Ctrl+K reads the view's settings: with a FIFO there it opens on the defaults at once.
class SettingsFifoWindowTest : public WindowTest {};

TEST_F(SettingsFifoWindowTest, TheVicViewOpensOnItsDefaults) {
    // An array, not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char pattern[] = "/tmp/vellumite-settings-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // Has to come before the key press: setPath does not affect QSettings objects that already
    // exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder));
    std::filesystem::create_directories(folder + "/vellumite");
    ASSERT_EQ(::mkfifo((folder + "/vellumite/cellforge.conf").c_str(), 0600), 0);

    ::testing::internal::CaptureStderr();
    // Opening a FIFO for reading blocks until a writer comes, and there is none, so a view that
    // opened it would hang the test here.
    key(Qt::Key_K, Qt::ControlModifier);
    VicView* view = window.vicView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    view->close();
    const std::string note = ::testing::internal::GetCapturedStderr();
    // Only part of the note is looked for, so the test holds however often the settings are opened
    // between showing and closing the view.
    EXPECT_NE(note.find("ignored: it is not a regular file"), std::string::npos) << note;
    std::filesystem::remove_all(folder);
}

} // namespace
