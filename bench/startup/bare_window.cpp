// The floor for cellforge's start-up: a bare Qt window of the main window's size that shows one
// line of text, so that it loads the platform plugin and the font stack as any window must.
//
//   vellumite_bare_window <width> <height>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        std::fputs("usage: vellumite_bare_window <width> <height>\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(width, height);
    QLabel line("Vellumite", &window);
    line.move(10, 10);
    window.show();
    return application.exec();
}
