// The peers for start-up timings: the least a Qt Widgets program does to show a window, and
// the same window with a menu bar, which pays for the font database as any text does.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef WITH_MENU_BAR
    window.setWindowTitle(QStringLiteral("Minimal Window With Menu"));
    for (const char* title : {"File", "Edit", "Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
#else
    window.setWindowTitle(QStringLiteral("Minimal Window"));
#endif
    window.resize(281, 268);
    window.show();
    return app.exec();
}
