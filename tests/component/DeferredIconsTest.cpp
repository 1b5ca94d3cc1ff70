// The style's standard icons are read when first drawn: a menu bar builds its overflow
// button with the style's arrow long before it needs it, and reading that picture made Qt
// load every image plug-in at start-up. Once the bar overflows, the arrow is there.
#include "WaitFor.h"
#include "WindowTest.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Whether any image plug-in is mapped into this process.
bool ImagePlugInLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

}  // namespace

TEST(DeferredIcons, TheMenuBarsOverflowArrowIsReadOnlyWhenTheBarOverflows) {
    testing_support::InitializeApplication();
    ASSERT_FALSE(ImagePlugInLoaded()) << "loaded before any bar was made";
    QMainWindow window;
    for (const char* title : {"Plik", "Edycja", "Widok", "Narzedzia", "Pomoc"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing_support::PumpFor(100);
    EXPECT_FALSE(ImagePlugInLoaded()) << "read for a bar that shows all its menus";

    auto* overflow =
        window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    window.resize(90, 200);
    ASSERT_TRUE(testing_support::WaitFor([&] { return overflow->isVisible(); }))
        << "the bar did not overflow";
    const QImage arrow = overflow->icon().pixmap(overflow->iconSize()).toImage();
    ASSERT_FALSE(arrow.isNull()) << "no arrow";
    int drawn = 0;
    for (int y = 0; y < arrow.height(); ++y)
        for (int x = 0; x < arrow.width(); ++x) drawn += arrow.pixelColor(x, y).alpha() > 0;
    EXPECT_GT(drawn, 4) << "the arrow is blank";
}
