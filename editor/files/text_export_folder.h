// Where the text export's scratch file lives: <base>/temp/spritedata.txt. The base is the
// desktop's runtime folder when it is a folder of this user that nobody else may enter and that
// can be written; when it is empty or not, a folder of our own made under $TMPDIR (or /tmp), so
// that an unusable runtime folder never turns into a path at the root. The folder `temp` is used
// only while it is a real folder (not a link) of this user with mode 0700; it is made so when
// missing.
#pragma once

#include <string>

namespace vellumite {

class TextExportFolder {
public:
    // Chooses the base once, for the whole run.
    explicit TextExportFolder(const std::string& runtimeFolder);
    TextExportFolder(const TextExportFolder&) = delete;
    TextExportFolder& operator=(const TextExportFolder&) = delete;
    // Removes the export file, and the folders when they were made for this run alone.
    ~TextExportFolder();

    // The export file's path; empty when no base folder could be had.
    const std::string& exportPath() const { return exportPath_; }
    // Whether the export file may be written now: `temp` is there (made when missing) and safe.
    bool ready() const;
    // Deletes whatever but a folder stands at the export path.
    void removeExportFile() const;

private:
    std::string base_;
    std::string exportPath_;
    bool ownBase_ = false;
};

} // namespace vellumite
