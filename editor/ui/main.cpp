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
    // argv as given (Qt has taken out its own options): file names stay the bytes they are.
    QByteArrayList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    TForm1 window(arguments);
    window.show();
    return application.exec() == 0 ? 0 : 1;
}
