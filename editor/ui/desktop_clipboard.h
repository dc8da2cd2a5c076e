// The desktop's clipboard beside the sprite clipboard. Cut and Copy also put the sprite there, as
// its picture at 8x in the editor's colours (a PNG that carries the exact bytes too), as the ACME
// source sprconv writes, and in a form of our own that another run of this program takes whole.
// Paste takes the desktop's sprite when the clipboard has received one since our last Cut or
// Copy (from another run, or a 24 x 21 picture, or 8x that, in C64 colours from any program);
// otherwise the sprite clipboard, as always. Nothing of the desktop's content is asked for before
// Paste: another program taking the clipboard enables Paste, and Paste reads our own form or a
// PNG, at most MaxContentBytes of it, saying so when the owner does not answer in time.
#pragma once

#include "model/editor_model.h"
#include "platform/clipboard_reading.h"

#include <QByteArray>
#include <QObject>

#include <optional>

class QWidget;

namespace vellumite::ui {

class DesktopClipboard : public QObject {
    Q_OBJECT
public:
    // The MIME type of our own form: the 64 bytes of the record.
    static constexpr const char* SpriteType = "application/x-vellumite-sprite";
    // Marks what this run put there, so that it is told from what came later.
    static constexpr const char* PutByType = "application/x-vellumite-put-by";

    // A PNG of one sprite is a few kilobytes; its rows lie well inside this.
    static constexpr qsizetype MaxContentBytes = 1 << 20;

    // window: where the box about an owner that does not answer is shown.
    DesktopClipboard(vellumite::EditorModel& model, QWidget* window);

    void cut();
    void copy();
    void paste();
    // Paste can run: either clipboard holds a sprite.
    bool canPaste() const;

    // Whether a read of the desktop's clipboard is under way (Paste then does nothing more).
    bool reading() const { return reading_; }

private:
    void publish();
    void clipboardChanged();
    void pasteContent(const ClipboardContent& content);

    vellumite::EditorModel& model_;
    QWidget* window_;
    int puts_ = 0;
    bool publishing_ = false;
    bool othersPut_ = false; // another program took the clipboard since our last Cut or Copy
    bool reading_ = false;
};

} // namespace vellumite::ui
