// The playlist player's start-up. It sets no title: the application takes it from the
// program file's name.
#include "Unit1.h"
#include "app/Application.h"
#include "core/Exception.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    // The desktop entry's name: a Wayland desktop finds the icon and groups the windows by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tulvex.Zolap"));
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
