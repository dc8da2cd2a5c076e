// When one file of a sprite file's pair cannot be written, the box names that file: the side-file
// when it is the one that failed, for the save and for the export to a sprite file alike.
#include "main_window_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

namespace vellumite::ui::testing {
namespace {

using vellumite::testing::Bytes;
using vellumite::testing::readBytes;
using vellumite::testing::writeBytes;

class FailedFileName : public MainWindowTest {};

TEST_F(FailedFileName, TheBoxNamesTheSideFileWhenItFailed) {
    auto& window = start();
    const QString sprite = path("old.spr");
    const QString side = path("old.spr.inf");
    const struct {
        const char* what;
        const char* action;
        std::function<void()> answer;
        QString says;
    } rows[] = {
        {"Save All", "SaveAll1", [&] { dialogs.saveAnswers = {sprite}; },
         "Could not save the colours to " + side + ":\n" + std::strerror(EISDIR)},
        {"Export as a sprite file", "Export1",
         [&] {
             dialogs.rangeAnswers = {std::pair{0, 1}};
             dialogs.exportAnswers = {ChosenFile{sprite, 2}}; // "C64 sprite files (*.spr)"
         },
         "Could not export " + side + ":\n" + std::strerror(EISDIR)},
    };
    // A folder stands where the side-file goes.
    const Bytes old = vellumite::testing::pattern(128, 3);
    writeBytes(at("old.spr"), old);
    std::filesystem::create_directory(at("old.spr.inf"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        dialogs.shownBoxes.clear();
        row.answer();

        QAction* command = window.findChild<QAction*>(row.action);
        ASSERT_NE(command, nullptr);
        command->trigger();

        ASSERT_EQ(dialogs.shownBoxes.size(), 1u);
        EXPECT_EQ(dialogs.shownBoxes[0].text, row.says);
        EXPECT_EQ(readBytes(at("old.spr")), old);
    }
}

} // namespace
} // namespace vellumite::ui::testing
