// What Qt's own widgets cost at start-up when they make the main window's parts, with no code of
// ours: a main window of the given size with a menu bar of five menus, a page control of two
// pages, three check boxes, four radio buttons, a scroll bar and a line of text. Beside the bare
// window it shows how much of cellforge's start-up the widget set itself takes.
//
//   vellumite_stock_window <width> <height>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int width = argc == 3 ? std::atoi(argv[1]) : 0;
    const int height = argc == 3 ? std::atoi(argv[2]) : 0;
    if (width <= 0 || height <= 0) {
        std::fputs("usage: vellumite_stock_window <width> <height>\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Tools", "&Special", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int item = 1; item <= 8; ++item)
            menu->addAction(QString("Item %1").arg(item));
    }
    auto* area = new QWidget;
    window.setCentralWidget(area);
    auto* pages = new QTabWidget(area);
    pages->setGeometry(0, 5, width, height - 80);
    auto* page = new QWidget;
    pages->addTab(page, "Editor");
    pages->addTab(new QWidget, "Browser");
    (new QLabel("Vellumite", page))->move(10, 10);
    const char* boxes[] = {"Grid", "Upper 128", "Multi-colour"};
    for (int i = 0; i < 3; ++i)
        (new QCheckBox(boxes[i], page))->setGeometry(200, 140 + 16 * i, 90, 15);
    const char* pens[] = {"Transparent", "Sprite colour", "Multi-colour 1", "Multi-colour 2"};
    for (int i = 0; i < 4; ++i)
        (new QRadioButton(pens[i], page))->setGeometry(60, 190 + 16 * i, 110, 15);
    (new QScrollBar(Qt::Vertical, page))->setGeometry(width - 26, 5, 16, 180);
    window.setFixedSize(width, height);
    window.show();
    return application.exec();
}
