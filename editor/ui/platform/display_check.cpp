/*
 * Takes over Qt's message handler while the application object is being made. Ordinary messages
 * are held in order; a fatal one ends the process with a single line whose reason is picked from
 * those held. If none is fatal, the destructor puts the earlier handler back and replays them. The
 * handler is a plain function, so its state is file-wide and one DisplayCheck at a time may use
 * it.
 */
#include "display_check.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vellumite::ui {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

const char* programName = "";
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

// The reason in the user's terms: the X connection that failed, or the platform's own words.
QString reasonFor(const QString& fatalText) {
    // A failed connection is looked for through the whole list first, so it wins over a plugin
    // message that came earlier.
    for (const HeldMessage& message : heldMessages) {
        if (message.category != "qt.qpa.xcb" || !message.text.startsWith("could not connect"))
            continue;
        const QByteArray display = qgetenv("DISPLAY");
        return display.isEmpty()
                   ? "no display: DISPLAY is not set"
                   : "cannot connect to the display \"" + QString::fromLocal8Bit(display) + "\"";
    }
    for (const HeldMessage& message : heldMessages) {
        if (message.category == "qt.qpa.plugin")
            return "no usable display: " + message.text;
    }
    return "no usable display: " + fatalText.section('\n', 0, 0);
}

[[noreturn]] void fail(const QString& reason) {
    const QByteArray line =
        (QString::fromLocal8Bit(programName) + ": " + reason + "\n").toLocal8Bit();
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Half made, the application object must not be torn down by exit handlers.
    std::_Exit(1);
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // Category and text are kept as own copies for the replay; a null category becomes an
        // empty one.
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    fail(reasonFor(text));
}

} // namespace

DisplayCheck::DisplayCheck(const char* program) : deadline_(program, std::chrono::seconds(5)) {
    // The pointer is kept, not the text, so the name must outlive this object.
    programName = program;
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdOrFail);
}

DisplayCheck::~DisplayCheck() {
    // Restored before the replay, so that the replayed messages do not land in the list being
    // walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previousHandler) {
            previousHandler(message.type, context, message.text);
        } else {
            const QByteArray line =
                qFormatLogMessage(message.type, context, message.text).toLocal8Bit() + "\n";
            std::fputs(line.constData(), stderr);
        }
    }
    heldMessages.clear();
}

} // namespace vellumite::ui
