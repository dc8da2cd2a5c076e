#include "table_output.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace fadetable {

namespace fs = std::filesystem;

namespace {

std::string failure(const char* action, const std::string& destination, int error) {
    return std::string("fadetable: cannot ") + action + " " + destination + ": " +
           std::generic_category().message(error);
}

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// The error code of the stdio call that just failed; some failures leave errno unset.
int last_error() {
    return errno != 0 ? errno : EIO;
}

// Puts the bytes one at a time through the stream's buffer and flushes it.
// Returns 0, or the error of the first call that failed.
int put_table(std::FILE* stream, const FadeTable& table) {
    errno = 0;
    for (const std::uint8_t byte : table) {
        if (std::fputc(byte, stream) == EOF) {
            return last_error();
        }
    }
    if (std::fflush(stream) == EOF) {
        return last_error();
    }
    return 0;
}

// Writes to an already open stream and closes it; closing is the last chance to see an error.
int put_table_and_close(std::FILE* stream, const FadeTable& table) {
    const int error = put_table(stream, table);
    errno = 0;
    const bool closed = std::fclose(stream) == 0;
    if (error != 0) {
        return error;
    }
    return closed ? 0 : last_error();
}

// Opens `target` the plain way, creating or truncating it; messages name `path` as given.
std::string write_in_place(const std::string& path, const fs::path& target,
                           const FadeTable& table) {
    errno = 0;
    std::FILE* stream = std::fopen(target.string().c_str(), "wb");
    if (stream == nullptr) {
        return failure("open", quoted(path), last_error());
    }
    const int error = put_table_and_close(stream, table);
    return error == 0 ? std::string() : failure("write", quoted(path), error);
}

// Creates a new file beside `target` that no one else is using. Returns the stream, or null with
// `error` set when the folder takes no new file.
std::FILE* create_sibling(const fs::path& target, fs::path& sibling, int& error) {
    error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        sibling = target;
        sibling.replace_filename("." + target.filename().string() + ".fadetable-" +
                                 std::to_string(attempt) + ".tmp");
        errno = 0;
        // "x": fail rather than reuse a name that is already taken.
        if (std::FILE* stream = std::fopen(sibling.string().c_str(), "wbx")) {
            return stream;
        }
        error = last_error();
    }
    return nullptr;
}

// Writes the table beside `target` and renames it over `target`. `permissions` holds those of the
// file being replaced, if there is one, so that the new file keeps them.
std::string replace_file(const std::string& path, const fs::path& target,
                         std::optional<fs::perms> permissions, const FadeTable& table) {
    fs::path sibling;
    int error = 0;
    std::FILE* stream = create_sibling(target, sibling, error);
    if (stream == nullptr) {
        // A folder that takes no new file may still hold a file that can be written.
        if (permissions) {
            return write_in_place(path, target, table);
        }
        return failure("open", quoted(path), error);
    }
    std::error_code ignored;
    error = put_table_and_close(stream, table);
    if (error != 0) {
        fs::remove(sibling, ignored);
        return failure("write", quoted(path), error);
    }
    if (permissions) {
        // The file was created by us just now, so this cannot reasonably fail.
        fs::permissions(sibling, *permissions, ignored);
    }
    std::error_code renamed;
    fs::rename(sibling, target, renamed);
    if (renamed) {
        fs::remove(sibling, ignored);
        return failure("write", quoted(path), renamed.value());
    }
    return {};
}

} // namespace

std::string write_table_to_stdout(const FadeTable& table) {
#ifdef _WIN32
    // Windows would turn every byte 10 into 13 10 in text mode.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int error = put_table(stdout, table);
    return error == 0 ? std::string() : failure("write", "standard output", error);
}

std::string write_table_to_file(const std::string& path, const FadeTable& table) {
    if (path.empty()) {
        return write_in_place(path, path, table);
    }
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) {
        return replace_file(path, path, std::nullopt, table);
    }
    const fs::file_status status = fs::status(path, ec);
    if (!fs::is_regular_file(status)) {
        // Devices, pipes, links to nothing, folders (whose opening fails with a clear reason).
        return write_in_place(path, path, table);
    }
    // Replace the file a link leads to, not the link.
    const fs::path target = fs::canonical(path, ec);
    if (ec) {
        return write_in_place(path, path, table);
    }
    // A file that may not be written stays as it is, even in a folder that would allow the
    // rename. Opening for update neither creates nor truncates it.
    errno = 0;
    std::FILE* probe = std::fopen(target.string().c_str(), "r+b");
    if (probe == nullptr) {
        return failure("open", quoted(path), last_error());
    }
    std::fclose(probe);
    return replace_file(path, target, status.permissions(), table);
}

} // namespace fadetable
