/*
 * Passes each write to file_writer::writeFiles and turns its result into a FileResult. The
 * single-file versions wrap their file in a span of one; only the scratch version asks for links
 * to be replaced.
 */
#include "files/safe_write.h"

namespace vellumite {

namespace {

FileResult asFileResult(const file_writer::Result& result,
                        std::span<const file_writer::FileToWrite> files) {
    if (result)
        return FileResult::success();
    FileResult failure = FileResult::failure(result.reason);
    // result.file is an index into files; when it lies outside them, the failure names no path
    // from the list.
    if (result.file < files.size())
        failure.path = files[result.file].path;
    return failure;
}

// A view, not a copy: the text must outlive the write that uses it.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

FileResult writeFilesSafely(std::span<const file_writer::FileToWrite> files) {
    return asFileResult(file_writer::writeFiles(files), files);
}

FileResult writeFileSafely(const std::string& path, std::span<const std::uint8_t> bytes) {
    const file_writer::FileToWrite file{path, bytes};
    return writeFilesSafely(std::span(&file, 1));
}

FileResult writeFileSafely(const std::string& path, std::string_view text) {
    return writeFileSafely(path, bytesOf(text));
}

FileResult writeScratchFile(const std::string& path, std::string_view text) {
    const file_writer::FileToWrite file{path, bytesOf(text)};
    return asFileResult(file_writer::writeFiles(std::span(&file, 1), file_writer::Links::Replace),
                        std::span(&file, 1));
}

} // namespace vellumite
