#include "Spritemain.h"
#include "platform/application.h"

int main(int argc, char** argv) {
    vellumite::ui::Application application(argc, argv);
    QStringList arguments = application.arguments();
    arguments.removeFirst();
    TForm1 window(arguments);
    window.show();
    return application.exec() == 0 ? 0 : 1;
}
