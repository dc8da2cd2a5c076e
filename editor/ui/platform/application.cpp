/*
 * Sets the application's name, style and font, and catches exceptions leaving an event handler, so
 * that they end in a message box and not in Qt's event loop.
 */
#include "application.h"

#include "dialogs.h"
#include "fonts.h"
#include "program_style.h"

#include <exception>

namespace vellumite::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Vellumite");
    setStyle(new ProgramStyle);
    setFont(windowFont());
}

void showHandlerError(const QString& what) {
    showMessage(QApplication::activeWindow(), what, QApplication::applicationName(), ButtonSet::Ok);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showHandlerError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showHandlerError("An unknown error occurred.");
    }
    // After an error the event is reported as not handled.
    return false;
}

} // namespace vellumite::ui
