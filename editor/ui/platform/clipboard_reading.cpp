#include "clipboard_reading.h"

#include "x_selection_transfer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace vellumite::ui {

namespace {

// Qt's own X connection, for questions the X server answers; null off X.
xcb_connection_t* qtConnection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Whether what the clipboard holds lives in this process: then asking costs nothing.
bool heldHere() {
    return !qtConnection() || QGuiApplication::clipboard()->ownsClipboard();
}

ClipboardContent readHere(const QByteArrayList& wanted, qsizetype maxBytes) {
    ClipboardContent content;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return content;
    for (const QByteArray& form : wanted) {
        if (form == "image") {
            if (data->hasImage()) {
                content.outcome = ClipboardContent::Outcome::Taken;
                content.type = form;
                content.image = qvariant_cast<QImage>(data->imageData());
                return content;
            }
        } else if (data->hasFormat(QString::fromLatin1(form))) {
            content.outcome = ClipboardContent::Outcome::Taken;
            content.type = form;
            content.bytes = data->data(QString::fromLatin1(form)).left(maxBytes);
            return content;
        }
    }
    return content;
}

} // namespace

bool othersHoldClipboard() {
    if (xcb_connection_t* connection = qtConnection()) {
        if (QGuiApplication::clipboard()->ownsClipboard())
            return false;
        // A reply on Qt's connection comes back to the asker; Qt's event reader takes only events.
        const QByteArray name = "CLIPBOARD";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
        if (!atom)
            return false;
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        const bool held = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        std::free(atom);
        return held;
    }
    // The clipboard of this process holds no content at all once cleared.
    return QGuiApplication::clipboard()->mimeData() != nullptr;
}

void readClipboard(const QByteArrayList& wanted, qsizetype maxBytes,
                   std::chrono::milliseconds deadline, QObject* context,
                   std::function<void(const ClipboardContent&)> done) {
    if (heldHere()) {
        done(readHere(wanted, maxBytes));
        return;
    }
    QByteArrayList forms = wanted;
    forms.removeAll("image"); // a picture of this process only; over X it comes as image/png
    QPointer<QObject> guard(context);
    auto* transfer = new XSelectionTransfer(
        forms, maxBytes,
        [guard, done = std::move(done)](const ClipboardContent& content) {
            if (guard)
                done(content);
        },
        context);
    transfer->start(deadline);
}

} // namespace vellumite::ui
