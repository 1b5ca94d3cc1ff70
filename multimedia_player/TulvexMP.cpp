// The multimedia player's start-up.
#include "Unit1.h"
#include "app/Application.h"

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    // The desktop entry's name: a Wayland desktop finds the icon and groups the windows by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tulvex.TulvexMP"));
    Application->Initialize(argc, argv);
    Application->SetTitle(QStringLiteral("Tulvex Multimedia Player"));
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
