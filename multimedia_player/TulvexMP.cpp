// The multimedia player's start-up.
#include "Unit1.h"
#include "app/Application.h"

int main(int argc, char* argv[]) {
    Application->Initialize(argc, argv);
    Application->SetTitle(QStringLiteral("Tulvex Multimedia Player"));
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
