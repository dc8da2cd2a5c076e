// Import and Export of the File menu: sprites in from a PNG sheet or a C64 program file, laid
// from the current sprite on as Paste Range lays them; sprites out to any interchange format.
#include "Spritemain.h"

#include "platform/dialogs.h"
#include "png_image.h"
#include "sprite_interchange.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

using namespace vellumite;
using namespace vellumite::ui;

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

void TForm1::wireInterchangeCommands() {
    connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
    connect(Export1, &QAction::triggered, this, [this] { Export1Click(); });
}

void TForm1::Import1Click() {
    const auto chosen = dialogs().chooseFileToImport(this);
    if (!chosen)
        return;
    const std::string native = nativePath(*chosen);
    std::vector<std::uint8_t> bytes;
    SpriteSet sprites;
    FileResult read = readWholeFile(native, bytes);
    if (read)
        read = decodeSprites(bytes, importFormatOf(native, bytes), ReadOptions{}, sprites);
    if (!read) {
        showMessage(this, QString("Could not import %1:\n%2").arg(*chosen, fromNative(read.error)),
                    "Import Error", ButtonSet::Ok);
        return;
    }
    const int count =
        std::min(static_cast<int>(sprites.records.size()), SpriteCount - model.currentSprite);
    if (model.nonBlankCount(model.currentSprite, count) > 0 &&
        showMessage(this,
                    QString("Importing %1 sprites at sprite %2 overwrites sprites that are not "
                            "blank. Proceed?")
                        .arg(count)
                        .arg(model.currentSprite),
                    "Confirm", ButtonSet::YesNo) != Answer::Yes)
        return;
    // Only a sheet written by Vellumite says which shared colours it was drawn in.
    model.placeRecords(sprites.records, sprites.coloursFromFile
                                            ? std::optional<SharedColours>(sprites.colours)
                                            : std::nullopt);
}

void TForm1::Export1Click() {
    const auto range = dialogs().askSpriteRange(this, 0, std::max(0, model.lastNonBlankSprite()));
    if (!range)
        return;
    const int from = std::clamp(range->first, 0, SpriteCount - 1);
    const int to = std::clamp(range->second, from, SpriteCount - 1);
    std::vector<FileFilter> filters;
    for (const ExportFormat& format : ExportFormats)
        filters.push_back({format.filter, format.suffix});
    const QString initialName = QFileInfo(documentName).completeBaseName() + ".png";
    const auto chosen = dialogs().chooseFileToExport(this, filters, initialName);
    if (!chosen)
        return;
    const ExportFormat& format =
        ExportFormats[static_cast<std::size_t>(std::clamp(chosen->filter, 0, 8))];

    SpriteSet sprites;
    sprites.colours = sharedColoursOf(model.penColours);
    for (int i = from; i <= to; ++i) {
        const ConstRecordView record = model.bank.SpriteRecordAt(i);
        std::copy(record.begin(), record.end(), sprites.records.emplace_back().begin());
    }
    WriteOptions options;
    options.firstIndex = from; // source labels keep the editor's numbers
    if (const FileResult written =
            writeSprites(nativePath(chosen->path), sprites, format.format, options);
        !written)
        // Of a sprite file's pair, the one named is the one that failed: it may be the side-file.
        showMessage(this,
                    QString("Could not export %1:\n%2")
                        .arg(written.path.empty() ? chosen->path : fromNative(written.path),
                             fromNative(written.error)),
                    "Export Error", ButtonSet::Ok);
}
