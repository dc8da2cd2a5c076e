// A link another user planted in a shared sticky folder (/tmp) never sends one of our writes onto
// the user's own files: the save, the export of every format and its side-file alike (the text
// export never follows a link at its name at all), whatever the system's fs.protected_symlinks
// says. Links of the user and of the folder's owner are still followed. Run as the unprivileged
// user, since the rule concerns owners.
#include "file_test_support.h"
#include "files/sprite_file.h"
#include "files/sprite_interchange.h"
#include "unprivileged_user.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace vellumite {
namespace {

using testing::Bytes;
using testing::pattern;
using testing::readBytes;
using testing::writeBytes;
namespace fs = std::filesystem;

class SharedFolderLink : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        if (!user.available())
            GTEST_SKIP() << "needs root to become nobody";
        ASSERT_EQ(::chmod(at("").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(at("shared").c_str(), 01777), 0);
        ASSERT_EQ(::chmod(at("shared").c_str(), 01777), 0); // owned by root, like /tmp
        ASSERT_EQ(::mkdir(at("home").c_str(), 0755), 0);
        ASSERT_EQ(::chown(at("home").c_str(), user.uid, user.gid), 0);
    }

    // Plants shared/<name> -> home/<target>, owned by owner.
    void plant(const std::string& name, const std::string& target, uid_t owner) const {
        const std::string link = at("shared/" + name);
        ASSERT_EQ(::symlink(at("home/" + target).c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
    }

    std::string asUser(const std::function<FileResult()>& write) const {
        const std::string state = at("home");
        return user.run([&] {
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            const FileResult result = write();
            return result ? std::string("ok") : result.path + ": " + result.error;
        });
    }

    testing::Unprivileged user;
};

struct WriteKind {
    const char* what;
    const char* output;                                  // in shared/
    std::function<FileResult(const std::string&)> write; // given the output's path
};

std::vector<WriteKind> writeKinds() {
    static const SpriteBank bank = testing::bankOf(3);
    const auto sprites = [] {
        SpriteSet set;
        set.records.resize(2);
        set.records[1][0] = 0x81;
        return set;
    };
    return {
        {"the save's pair", "out.spr",
         [](const std::string& path) {
             return writeSpriteAndSideFile(path, bank, 1024, SharedColours{1, 2, 3});
         }},
        {"a sprite file alone", "out.spr",
         [](const std::string& path) { return writeSpriteFile(path, bank, 64); }},
        {"an export as source", "out.asm",
         [sprites](const std::string& path) {
             return writeSprites(path, sprites(), SpriteFormat::Acme, WriteOptions{});
         }},
        {"an export as a sheet", "out.png",
         [sprites](const std::string& path) {
             return writeSprites(path, sprites(), SpriteFormat::Png, WriteOptions{});
         }},
        {"an export as a sprite file, with its side-file", "out.spr",
         [sprites](const std::string& path) {
             return writeSprites(path, sprites(), SpriteFormat::Spr, WriteOptions{});
         }},
    };
}

TEST_F(SharedFolderLink, AnotherUsersLinkIsRefusedForEveryWriteAndNamed) {
    const uid_t planter = user.uid - 1; // neither the user nor the folder's owner
    const Bytes precious = pattern(300, 7);
    for (const WriteKind& kind : writeKinds()) {
        // The link at the output's name, at its side-file's, and one to a file not made yet.
        const std::string output = kind.output;
        const bool pair =
            output.ends_with(".spr") && std::string(kind.what) != "a sprite file alone";
        std::vector<std::pair<std::string, std::string>> plants = {{output, "precious.txt"},
                                                                   {output, "new.txt"}};
        if (pair)
            plants.emplace_back(output + ".inf", "precious.txt");
        for (const auto& [linkName, target] : plants) {
            SCOPED_TRACE(std::string(kind.what) + ", a link at " + linkName + " to " + target);
            for (const auto& entry : fs::directory_iterator(at("shared")))
                fs::remove(entry.path());
            fs::remove(at("home/new.txt"));
            writeBytes(at("home/precious.txt"), precious);
            ASSERT_EQ(::chown(at("home/precious.txt").c_str(), user.uid, user.gid), 0);
            plant(linkName, target, planter);
            const std::string link = at("shared/" + linkName);

            EXPECT_EQ(asUser([&] { return kind.write(at("shared/" + output)); }),
                      link + ": Not following " + link +
                          ": a link another user made in a shared folder");

            EXPECT_EQ(readBytes(at("home/precious.txt")), precious);
            EXPECT_FALSE(fs::exists(at("home/new.txt")));
            EXPECT_EQ(std::distance(fs::directory_iterator(at("shared")), fs::directory_iterator()),
                      1)
                << "a file was made beside the link";
        }
    }
}

// A link in a folder on the way counts as one at the end: shared/dir -> the user's own folder.
TEST_F(SharedFolderLink, AnotherUsersLinkToAFolderOnTheWayIsRefusedToo) {
    ASSERT_EQ(::symlink(at("home").c_str(), at("shared/dir").c_str()), 0);
    ASSERT_EQ(::lchown(at("shared/dir").c_str(), user.uid - 1, user.gid), 0);

    EXPECT_EQ(
        asUser([&] { return writeSpriteFile(at("shared/dir/out.spr"), testing::bankOf(1), 64); }),
        at("shared/dir/out.spr") + ": Not following " + at("shared/dir") +
            ": a link another user made in a shared folder");
    EXPECT_FALSE(fs::exists(at("home/out.spr")));
}

TEST_F(SharedFolderLink, LinksOfTheUserOrOfTheFolderOwnerAreFollowed) {
    const SpriteBank bank = testing::bankOf(5);
    for (const uid_t owner : {user.uid, uid_t{0}}) {
        SCOPED_TRACE("a link of uid " + std::to_string(owner));
        fs::remove(at("shared/out.spr"));
        fs::remove(at("home/target.spr"));
        plant("out.spr", "target.spr", owner);

        EXPECT_EQ(asUser([&] { return writeSpriteFile(at("shared/out.spr"), bank, 128); }), "ok");

        EXPECT_EQ(readBytes(at("home/target.spr")),
                  Bytes(bank.bytes.begin(), bank.bytes.begin() + 128));
        EXPECT_TRUE(fs::is_symlink(at("shared/out.spr")));
    }
}

} // namespace
} // namespace vellumite
