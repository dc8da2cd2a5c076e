#include "interchange_commands.h"

#include "files/interchange_format.h"
#include "files/png_image.h"
#include "files/source_text.h"
#include "files/sprite_interchange.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vellumite::ui {

using namespace vellumite;

namespace {

// The save dialog's filters: the formats that can be written, in the rows' order.
std::vector<const FormatRow*> exportRows() {
    std::vector<const FormatRow*> rows;
    for (const FormatRow& row : formatRows())
        if (row.write)
            rows.push_back(&row);
    return rows;
}

// File functions here take the bytes of a name in the file system's encoding; fromNative turns
// them back into text for messages and proposed names.
std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromNative(const std::string& text) {
    return QFile::decodeName(text.c_str());
}

// By the extension; any other name is a sheet when it starts like a PNG, else a program file.
SpriteFormat importFormatOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // An empty optional compares unequal to both formats, so it is dereferenced only when it holds
    // one; otherwise the content decides.
    const std::optional<SpriteFormat> named = formatOfPath(path);
    if (named == SpriteFormat::Png || named == SpriteFormat::Prg)
        return *named;
    return looksLikePng(bytes) ? SpriteFormat::Png : SpriteFormat::Prg;
}

// Pads to four hex digits, so 8192 gives "$2000" and 2049 gives "$0801". The leading $ makes
// addressOf read the text back as the same number.
QString addressText(int address) {
    return QString("$%1").arg(address, 4, 16, QChar('0')).toUpper();
}

// "$2000", "0x2000" or "8192"; nothing when it is no address of the C64.
std::optional<int> addressOf(const QString& text) {
    // Without a prefix the digits are decimal: "2000" is 2000, which is $07D0, not $2000. A bare
    // "$" leaves no digits, so toInt fails and the text is refused, as "-1" is by the range test.
    QString digits = text.trimmed();
    int base = 10;
    if (digits.startsWith('$')) {
        digits.remove(0, 1);
        base = 16;
    } else if (digits.startsWith("0x", Qt::CaseInsensitive)) {
        digits.remove(0, 2);
        base = 16;
    }
    bool ok = false;
    const int address = digits.toInt(&ok, base);
    if (!ok || address < 0 || address > 0xFFFF)
        return std::nullopt;
    return address;
}

// What the dialog offers for format, proposing what the options hold.
ExportSettings proposalFor(SpriteFormat format, const WriteOptions& options) {
    // A setting the format does not take stays unset in the proposal, and applySettings leaves the
    // option behind an unset one alone.
    const FormatSettings offered = settingsOf(format);
    ExportSettings proposal;
    if (offered.loadAddress) {
        // A program file needs an address; source without one is meant to be included.
        proposal.loadAddressRequired = format == SpriteFormat::Prg;
        proposal.loadAddress = proposal.loadAddressRequired ? addressText(options.loadAddress)
                               : options.origin             ? addressText(*options.origin)
                                                            : QString();
    }
    if (offered.sheetLayout) {
        proposal.columns = options.columns;
        proposal.scale = options.scale;
    }
    if (offered.binary)
        proposal.binary = options.binary;
    if (offered.labelPrefix)
        proposal.labelPrefix = QString::fromStdString(options.labelPrefix);
    return proposal;
}

// The user's settings into the options; the reason when one cannot be used.
std::optional<QString> applySettings(const ExportSettings& settings, WriteOptions& options) {
    // An empty field clears the origin only where the address is optional. For a program file the
    // empty text goes on to addressOf, which fails, and the user gets the refusal.
    if (settings.loadAddress) {
        if (settings.loadAddress->isEmpty() && !settings.loadAddressRequired) {
            options.origin.reset();
        } else if (const auto address = addressOf(*settings.loadAddress)) {
            // One typed address fills both fields, as proposalFor reads loadAddress for a program
            // file and origin for source.
            options.loadAddress = *address;
            options.origin = *address;
        } else {
            return QString("The load address \"%1\" is not a number from 0 to 65535 ($FFFF)")
                .arg(*settings.loadAddress);
        }
    }
    // Numbers out of range are pulled in, not refused: 0 columns become 1.
    if (settings.columns)
        options.columns = std::clamp(*settings.columns, 1, SpriteCount);
    if (settings.scale)
        options.scale = std::clamp(*settings.scale, 1, MaxScale);
    if (settings.binary)
        options.binary = *settings.binary;
    // A refusal here comes after earlier fields have been changed, so the caller must drop the
    // options, as exportSprites does by returning.
    if (settings.labelPrefix) {
        const std::string prefix = settings.labelPrefix->toStdString();
        if (!isLabelPrefix(prefix))
            return QString("The label prefix \"%1\" is no name an assembler takes")
                .arg(*settings.labelPrefix);
        options.labelPrefix = prefix;
    }
    return std::nullopt;
}

} // namespace

// Keeps references only, so the model and the window must outlive this object.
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
    // A sheet from elsewhere is matched against the colours the editor shows.
    ReadOptions options;
    options.palette = model_.palette();
    if (read)
        read = decodeSprites(bytes, importFormatOf(native, bytes), options, sprites);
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
                    QString("Importing %1 at sprite %2 overwrites sprites that are not "
                            "blank. Proceed?")
                        .arg(count == 1 ? QString("1 sprite") : QString("%1 sprites").arg(count))
                        .arg(model_.currentSprite()),
                    "Confirm", ButtonSet::YesNo) != Answer::Yes)
        return;
    // A program file's place is proposed again when the sprites are exported.
    if (sprites.loadAddress)
        lastLoadAddress_ = *sprites.loadAddress;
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
    const std::vector<const FormatRow*> rows = exportRows();
    std::vector<FileFilter> filters;
    for (const FormatRow* row : rows)
        filters.push_back({row->caption, row->extensions.front()});
    const QString initialName =
        QFileInfo(fromNative(model_.documentName())).completeBaseName() + ".png";
    const auto chosen = dialogs().chooseFileToExport(&window_, filters, initialName);
    if (!chosen)
        return;
    // A typed extension that names a format wins over the filter, as sprconv decides by the name.
    const auto filter = static_cast<std::size_t>(chosen->filter);
    const FormatRow& row = *rows[filter < rows.size() ? filter : 0];
    const ExportTarget target = exportTarget(nativePath(chosen->path), row.format);
    const QString targetName = fromNative(target.path);

    WriteOptions options;
    options.firstIndex = from; // source labels keep the editor's numbers
    options.palette = model_.palette();
    options.loadAddress = lastLoadAddress_;
    if (const ExportSettings proposal = proposalFor(target.format, options); proposal.offersAny()) {
        const auto settings = dialogs().askExportSettings(&window_, proposal);
        if (!settings)
            return;
        if (const auto refused = applySettings(*settings, options)) {
            showMessage(&window_, QString("Could not export %1:\n%2").arg(targetName, *refused),
                        "Export Error", ButtonSet::Ok);
            return;
        }
    }

    SpriteSet sprites;
    sprites.colours = sharedColoursOf(model_.penColours());
    for (int i = from; i <= to; ++i) {
        const ConstRecordView record = model_.bank().SpriteRecordAt(i);
        std::copy(record.begin(), record.end(), sprites.records.emplace_back().begin());
    }
    if (const FileResult written = writeSprites(target.path, sprites, target.format, options);
        !written)
        // Of a sprite file's pair, the one named is the one that failed: it may be the side-file.
        showMessage(&window_,
                    QString("Could not export %1:\n%2")
                        .arg(written.path.empty() ? targetName : fromNative(written.path),
                             fromNative(written.error)),
                    "Export Error", ButtonSet::Ok);
}

} // namespace vellumite::ui
