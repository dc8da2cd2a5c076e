// Reading the desktop's clipboard only when the user pastes, and never for long: the forms asked
// for, in order of preference, at most a bounded number of bytes of the first one offered, within
// a deadline. Under X the transfer runs on a connection of its own, in steps driven by the event
// loop, so an owner that never answers, or sends gigabytes, neither freezes the window nor fills
// memory. Elsewhere (Qt's offscreen platform, where the clipboard lives in this process) the
// answer comes at once.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QImage>

#include <chrono>
#include <functional>

class QObject;

namespace vellumite::ui {

struct ClipboardContent {
    enum class Outcome {
        Taken,       // type and the first bytes of it (at most the bound)
        NoneOffered, // the clipboard is empty or holds none of the forms asked for
        NoAnswer,    // its owner did not answer within the deadline
    };
    Outcome outcome = Outcome::NoneOffered;
    QByteArray type;
    QByteArray bytes;
    QImage image; // a picture held by this process's own clipboard, when asked for "image"
};

// Whether another program holds the clipboard; its content is not asked for (under X this is a
// question to the X server, not to the owner).
bool othersHoldClipboard();

// Reads the clipboard and calls done once, from the event loop (at once where no wait is
// possible). Nothing is called after context is destroyed.
void readClipboard(const QByteArrayList& wanted, qsizetype maxBytes,
                   std::chrono::milliseconds deadline, QObject* context,
                   std::function<void(const ClipboardContent&)> done);

} // namespace vellumite::ui
