#include "interchange_commands.h"

#include "files/png_image.h"
#include "files/sprite_interchange.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace vellumite::ui {

using namespace vellumite;

namespace {

struct ExportFormat {
    const char* filter;
    const char* suffix;
    SpriteFormat format;
};

// The save dialog's filters, in the order it offers them.
constexpr std::array<ExportFormat, 9> ExportFormats{{
    {"PNG sprite sheet (*.png)", "png", SpriteFormat::Png},
    {"C64 program file (*.prg)", "prg", SpriteFormat::Prg},
    {"C64 sprite files (*.spr)", "spr", SpriteFormat::Spr},
    {"ACME source (*.asm)", "asm", SpriteFormat::Acme},
    {"KickAssembler source (*.asm)", "asm", SpriteFormat::KickAss},
    {"64tass source (*.asm)", "asm", SpriteFormat::Tass64},
    {"ca65 source (*.s)", "s", SpriteFormat::Ca65},
    {"C source (*.c *.h)", "c", SpriteFormat::C},
    {"BASIC DATA lines (*.bas)", "bas", SpriteFormat::Basic},
}};

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromNative(const std::string& text) {
    return QFile::decodeName(text.c_str());
}

// By the extension; any other name is a sheet when it starts like a PNG, else a program file.
SpriteFormat importFormatOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::optional<SpriteFormat> named = formatOfPath(path);
    if (named == SpriteFormat::Png || named == SpriteFormat::Prg)
        return *named;
    return looksLikePng(bytes) ? SpriteFormat::Png : SpriteFormat::Prg;
}

} // namespace

InterchangeCommands::InterchangeCommands(EditorModel& model, QWidget& window)
    : model_(model), window_(window) {}

void InterchangeCommands::importSprites() {
    const auto chosen = dialogs().chooseFileToImport(&window_);
    if (!chosen)
        return;
    const std::string native = nativePath(*chosen);
    std::vector<std::uint8_t> bytes;
    SpriteSet sprites;
    FileResult read = readWholeFile(native, bytes);
    if (read)
        read = decodeSprites(bytes, importFormatOf(native, bytes), ReadOptions{}, sprites);
    if (!read) {
        showMessage(&window_,
                    QString("Could not import %1:\n%2").arg(*chosen, fromNative(read.error)),
                    "Import Error", ButtonSet::Ok);
        return;
    }
    const int count =
        std::min(static_cast<int>(sprites.records.size()), SpriteCount - model_.currentSprite());
    if (model_.nonBlankCount(model_.currentSprite(), count) > 0 &&
        showMessage(&window_,
                    QString("Importing %1 sprites at sprite %2 overwrites sprites that are not "
                            "blank. Proceed?")
                        .arg(count)
                        .arg(model_.currentSprite()),
                    "Confirm", ButtonSet::YesNo) != Answer::Yes)
        return;
    // Only a sheet written by Vellumite says which shared colours it was drawn in.
    model_.placeRecords(sprites.records, sprites.coloursFromFile
                                             ? std::optional<SharedColours>(sprites.colours)
                                             : std::nullopt);
}

void InterchangeCommands::exportSprites() {
    const auto range =
        dialogs().askSpriteRange(&window_, 0, std::max(0, model_.lastNonBlankSprite()));
    if (!range)
        return;
    const int from = std::clamp(range->first, 0, SpriteCount - 1);
    const int to = std::clamp(range->second, from, SpriteCount - 1);
    std::vector<FileFilter> filters;
    for (const ExportFormat& format : ExportFormats)
        filters.push_back({format.filter, format.suffix});
    const QString initialName =
        QFileInfo(fromNative(model_.documentName())).completeBaseName() + ".png";
    const auto chosen = dialogs().chooseFileToExport(&window_, filters, initialName);
    if (!chosen)
        return;
    const ExportFormat& format =
        ExportFormats[static_cast<std::size_t>(std::clamp(chosen->filter, 0, 8))];

    SpriteSet sprites;
    sprites.colours = sharedColoursOf(model_.penColours());
    for (int i = from; i <= to; ++i) {
        const ConstRecordView record = model_.bank().SpriteRecordAt(i);
        std::copy(record.begin(), record.end(), sprites.records.emplace_back().begin());
    }
    WriteOptions options;
    options.firstIndex = from; // source labels keep the editor's numbers
    if (const FileResult written =
            writeSprites(nativePath(chosen->path), sprites, format.format, options);
        !written)
        // Of a sprite file's pair, the one named is the one that failed: it may be the side-file.
        showMessage(&window_,
                    QString("Could not export %1:\n%2")
                        .arg(written.path.empty() ? chosen->path : fromNative(written.path),
                             fromNative(written.error)),
                    "Export Error", ButtonSet::Ok);
}

} // namespace vellumite::ui
