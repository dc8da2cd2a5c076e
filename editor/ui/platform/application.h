// The application object: an error escaping any event handler is shown in an error box and the
// program goes on with the next event.
#pragma once

#include <QApplication>

namespace vellumite::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows what went wrong in a modal box with an OK button.
void showHandlerError(const QString& what);

} // namespace vellumite::ui
