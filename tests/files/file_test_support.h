// A fresh temporary folder per test, and plain byte access to the files in it.
#pragma once

#include "model/sprite_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vellumite::testing {

using Bytes = std::vector<std::uint8_t>;

class TempFolderTest : public ::testing::Test {
public:
    std::string at(const std::string& name) const { return (folder_ / name).string(); }

    // Every name in the folder, recursively, with what it holds (bytes, link text or its kind).
    // Links are never followed, so a loop of links or a link to a folder is listed as a link.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> all;
        walk(folder_, all);
        return all;
    }

    // The names alone: shows a temporary file left behind.
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& [name, what] : contents())
            names.insert(name);
        return names;
    }

    // Removes everything in the folder, for a table whose rows each build their own obstacles.
    void emptyFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            std::filesystem::remove_all(entry.path());
    }

protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellumite-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    void walk(const std::filesystem::path& dir, std::map<std::string, std::string>& all) const {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const fs::file_status status = entry.symlink_status();
            std::string& what = all[entry.path().lexically_relative(folder_).string()];
            if (fs::is_symlink(status)) {
                what = "link to " + fs::read_symlink(entry.path()).string();
            } else if (fs::is_directory(status)) {
                what = "folder";
                walk(entry.path(), all);
            } else if (fs::is_regular_file(status)) {
                what = "file " + readText(entry.path().string());
            } else {
                what = "other";
            }
        }
    }

    static std::string readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

inline void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// length bytes that differ from position to position and from seed to seed.
inline Bytes pattern(std::size_t length, unsigned seed) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251 + seed * 31) & 0xFF);
    return bytes;
}

inline SpriteBank bankOf(unsigned seed) {
    SpriteBank bank;
    const Bytes bytes = pattern(BankSize, seed);
    std::copy(bytes.begin(), bytes.end(), bank.bytes.begin());
    return bank;
}

} // namespace vellumite::testing
