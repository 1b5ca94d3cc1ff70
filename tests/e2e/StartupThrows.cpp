// A start-up that fails with a standard library error rather than one of the layer's own,
// and that catches nothing, as the multimedia player's does not.
#include "app/Application.h"

#include <vector>

int main(int argc, char* argv[]) {
    Application->Initialize(argc, argv);
    Application->SetTitle(QStringLiteral("Start-up test"));
    const std::vector<int> none;
    static_cast<void>(none.at(1));
    Application->Run();
    return 0;
}
