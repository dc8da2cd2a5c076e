// Which folders count as this user's own for state that must be safe from other users: every
// folder on the way must be safe from renames by anyone else, not only the last one.
#include "common/private_folder.h"
#include "file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

namespace fs = std::filesystem;

// The tests build real folders and links below a temporary folder, change an owner or a mode, and
// ask openPrivateFolder for the innermost folder. A descriptor of zero or more means accepted and
// is closed by the test; a negative one means refused, with the reason in a string. Tests that
// give something to another user need root and are skipped without it.
class PrivateFolder : public testing::TempFolderTest {};

TEST_F(PrivateFolder, EveryFolderOnTheWayIsChecked) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give folders to another user";
    const passwd* nobody = ::getpwnam("nobody");
    // Changing an owner takes a bare number, so the fallback works on a system that has no such
    // account.
    const uid_t other = nobody ? nobody->pw_uid : 65534;
    const struct {
        const char* what;
        // A std::function, because some rows capture the other user's id and a plain function
        // pointer could not carry it.
        std::function<void(const std::string& way)> arrange; // way: the folder above "own"
        bool create;
        std::string refusal; // the end of the reason; empty: accepted
    } rows[] = {
        {"a folder of ours under folders of ours", [](const std::string&) {}, false, ""},
        {"missing, made", [](const std::string& way) { fs::remove(way + "/own"); }, true, ""},
        {"missing, not made", [](const std::string& way) { fs::remove(way + "/own"); }, false,
         "No such file or directory"},
        {"the folder itself open to its group",
         [](const std::string& way) { ::chmod((way + "/own").c_str(), 0750); }, false,
         "is not a folder of this user alone"},
        {"the folder itself another user's",
         [&](const std::string& way) { ::chown((way + "/own").c_str(), other, other); }, false,
         "is not a folder of this user alone"},
        {"a folder on the way its group may write",
         [](const std::string& way) { ::chmod(way.c_str(), 0770); }, false,
         "may be changed by another user"},
        {"a folder on the way everybody may write, sticky",
         [](const std::string& way) { ::chmod(way.c_str(), 01777); }, false, ""},
        {"a folder on the way another user's",
         [&](const std::string& way) { ::chown(way.c_str(), other, other); }, false,
         "may be changed by another user"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Owners and modes set by one row must not reach the next.
        emptyFolder();
        const std::string way = at("way");
        // The modes are set separately below, as those of newly made folders depend on the umask.
        fs::create_directories(way + "/own");
        ::chmod(way.c_str(), 0755);
        ::chmod((way + "/own").c_str(), 0700);
        ::chmod(at("").c_str(), 0700);
        // Runs last, so that its change is the only departure from a layout the first row shows to
        // be accepted. The sticky row passes although everybody may write there, because others
        // cannot rename an entry they do not own in such a folder.
        row.arrange(way);

        std::string reason;
        const int fd = file_writer::openPrivateFolder(way + "/own", row.create, &reason);

        if (row.refusal.empty()) {
            EXPECT_GE(fd, 0) << reason;
            struct stat info {};
            EXPECT_EQ(::stat((way + "/own").c_str(), &info), 0);
            // The mask drops the file type but keeps the set-id and sticky bits, so a folder made
            // by the call must have exactly this mode.
            EXPECT_EQ(info.st_mode & 07777, 0700u);
        } else {
            EXPECT_LT(fd, 0);
            EXPECT_TRUE(reason.ends_with(row.refusal)) << reason;
        }
        if (fd >= 0)
            ::close(fd);
    }
}

TEST_F(PrivateFolder, ALinkOnTheWayCountsOnlyWhenItIsOursOrRoots) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "needs root to give a link to another user";
    fs::create_directories(at("real/own"));
    ::chmod(at("real/own").c_str(), 0700);
    // Both links lead to the same folder, so the owner of the link is all that differs.
    fs::create_directory_symlink(at("real"), at("ours"));
    fs::create_directory_symlink(at("real"), at("theirs"));
    // Changes the link itself; chown would follow it and give away the real folder.
    ASSERT_EQ(::lchown(at("theirs").c_str(), nobody->pw_uid, nobody->pw_gid), 0);

    const int ours = file_writer::openPrivateFolder(at("ours/own"), false);
    std::string reason;
    const int theirs = file_writer::openPrivateFolder(at("theirs/own"), false, &reason);

    EXPECT_GE(ours, 0);
    EXPECT_LT(theirs, 0);
    EXPECT_EQ(reason, at("theirs") + " is a link another user made");
    if (ours >= 0)
        ::close(ours);
}

// Made and opened one name at a time: a path longer than PATH_MAX is no obstacle.
TEST_F(PrivateFolder, APathLongerThanPathMaxIsMadeAndOpened) {
    std::string path = at("");
    // 25 names of 200 characters, each with a slash, add 5025 characters, above the 4096 of
    // PATH_MAX on Linux.
    for (int i = 0; i < 25; ++i)
        path += "/" + std::string(200, 'p');
    ASSERT_GT(path.size(), std::size_t(PATH_MAX));

    std::string reason;
    const int fd = file_writer::openPrivateFolder(path, true, &reason);

    EXPECT_GE(fd, 0) << reason;
    if (fd >= 0)
        ::close(fd);
    // Taken down from the inside.
    const fs::path start = fs::current_path();
    ASSERT_EQ(::chdir(at("").c_str()), 0);
    // One name at a time, since the whole path is too long for a single system call.
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(::chdir(std::string(200, 'p').c_str()), 0);
    // Steps out of each folder before removing it, innermost first, because rmdir takes only empty
    // folders.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(::chdir("..") == 0 && ::rmdir(std::string(200, 'p').c_str()) == 0);
    // The working directory belongs to the whole process, so later tests would otherwise start in
    // the temporary folder.
    fs::current_path(start);
}

} // namespace
} // namespace vellumite
