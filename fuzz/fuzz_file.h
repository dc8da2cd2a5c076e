// One scratch file per fuzzer process, opened once and rewritten in place for each input. It lies
// in a folder of its own under $TMPDIR; fuzz/run_fuzzers.sh points $TMPDIR at a folder it removes
// however the run ends, since a fuzzer stopped by a signal or a finding never runs destructors.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace vellumite::fuzz {

class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vellumite-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = pattern;
        path_ = (folder_ / name).string();
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            std::perror(path_.c_str());
            std::abort();
        }
    }
    ~ScratchFile() {
        ::close(fd_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

    // Makes the file hold exactly these bytes: two system calls, no open or close.
    void replace(const std::uint8_t* data, std::size_t size) const {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) {
                std::perror(path_.c_str());
                std::abort();
            }
            done += static_cast<std::size_t>(n);
        }
        if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
            std::perror(path_.c_str());
            std::abort();
        }
    }

private:
    std::filesystem::path folder_;
    std::string path_;
    int fd_ = -1;
};

// A failed property: says which and stops the fuzzer, which keeps the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace vellumite::fuzz
