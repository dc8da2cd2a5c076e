#include "Spritemain.h"
#include "platform/application.h"

#include <QIcon>

int main(int argc, char** argv) {
    vellumite::ui::Application application(argc, argv);
    // Every window, the animator included, shows the program's icon.
    QIcon icon;
    icon.addFile(":/icons/vellumite-64.png");
    icon.addFile(":/icons/vellumite-128.png");
    application.setWindowIcon(icon);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    TForm1 window(arguments);
    window.show();
    return application.exec() == 0 ? 0 : 1;
}
