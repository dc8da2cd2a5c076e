// The desktop's clipboard beside the sprite clipboard. Cut and Copy also put the sprite there, as
// its picture at 8x in the editor's colours (a PNG that carries the exact bytes too), as the ACME
// source sprconv writes, and in a form of our own that another run of this program takes whole.
// Paste takes the desktop's sprite when the clipboard has received one since our last Cut or
// Copy (from another run, or a 24 x 21 picture, or 8x that, in C64 colours from any program);
// otherwise the sprite clipboard, as always.
#pragma once

#include "model/editor_model.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class QMimeData;

namespace vellumite::ui {

class DesktopClipboard : public QObject {
    Q_OBJECT
public:
    // The MIME type of our own form: the 64 bytes of the record.
    static constexpr const char* SpriteType = "application/x-vellumite-sprite";
    // Marks what this run put there, so that it is told from what came later.
    static constexpr const char* PutByType = "application/x-vellumite-put-by";

    explicit DesktopClipboard(vellumite::EditorModel& model, QObject* parent = nullptr);

    void cut();
    void copy();
    void paste();
    // Paste can run: either clipboard holds a sprite.
    bool canPaste() const;

    // The sprite that data holds, in any of the forms above; none for anything else. A picture
    // from elsewhere is read in the colours and the palette given.
    static std::optional<vellumite::SpriteRecord>
    spriteIn(const QMimeData* data, const vellumite::SharedColours& colours,
             vellumite::PaletteId palette = vellumite::DefaultPalette);

private:
    void publish();
    void clipboardChanged();
    // The desktop's sprite, when it is not the one this run put there last.
    std::optional<vellumite::SpriteRecord> offered() const;

    vellumite::EditorModel& model_;
    QByteArray lastPut_; // the mark of this run's last Cut or Copy
    int puts_ = 0;
};

} // namespace vellumite::ui
