#include "fadetable/table_output.h"

#include "common/escaped_text.h"
#include "common/file_writer.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace fadetable {

namespace {

std::string failure(const char* action, const std::string& destination, int error) {
    return std::string("fadetable: cannot ") + action + " " + destination + ": " +
           std::generic_category().message(error);
}

// Never a terminal's control bytes, whatever the name holds.
std::string quoted(const std::string& path) {
    return "'" + vellumite::escapedText(path) + "'";
}

// The error code of the stdio call that just failed; some failures leave errno unset.
int lastError() {
    return errno != 0 ? errno : EIO;
}

// Puts the bytes one at a time through the stream's buffer and flushes it.
// Returns 0, or the error of the first call that failed.
int putTable(std::FILE* stream, const FadeTable& table) {
    errno = 0;
    for (const std::uint8_t byte : table) {
        if (std::fputc(byte, stream) == EOF) {
            return lastError();
        }
    }
    if (std::fflush(stream) == EOF) {
        return lastError();
    }
    return 0;
}

// Writes to an already open stream and closes it; closing is the last chance to see an error.
int putTableAndClose(std::FILE* stream, const FadeTable& table) {
    const int error = putTable(stream, table);
    errno = 0;
    const bool closed = std::fclose(stream) == 0;
    if (error != 0) {
        return error;
    }
    return closed ? 0 : lastError();
}

// Opens `path` the plain way, creating or truncating it.
std::string writeInPlace(const std::string& path, const FadeTable& table) {
    errno = 0;
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    if (stream == nullptr) {
        return failure("open", quoted(path), lastError());
    }
    const int error = putTableAndClose(stream, table);
    return error == 0 ? std::string() : failure("write", quoted(path), error);
}

} // namespace

std::string writeTableToStdout(const FadeTable& table) {
#ifdef _WIN32
    // Windows would turn every byte 10 into 13 10 in text mode.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const int error = putTable(stdout, table);
    return error == 0 ? std::string() : failure("write", "standard output", error);
}

std::string writeTableToFile(const std::string& path, const FadeTable& table) {
    struct stat info {};
    // Devices and pipes (a link to one included) are written as they are; regular files, new
    // ones and anything refused go through the writer, which says why.
    if (path.empty() ||
        (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))) {
        return writeInPlace(path, table);
    }
    const file_writer::Result written = file_writer::writeFile(path, table);
    return written ? std::string()
                   : std::string("fadetable: cannot write ") + quoted(path) + ": " + written.reason;
}

} // namespace fadetable
