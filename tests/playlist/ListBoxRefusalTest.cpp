// A list box that cannot find memory for one more entry. The process's allocator is
// replaced so that, while a test arms it, every request of at least a given size fails the
// way an exhausted heap does: the list's own store is the one thing that asks for that much.
#include "WaitFor.h"
#include "controls/ListBox.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> refuseFrom{std::numeric_limits<std::size_t>::max()};

void* Allocate(std::size_t size) {
    if (size >= refuseFrom.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// Large requests fail from construction to destruction; small ones still succeed.
class Refusing {
public:
    explicit Refusing(std::size_t from) { refuseFrom = from; }
    ~Refusing() { refuseFrom = std::numeric_limits<std::size_t>::max(); }
};

TEST(ListBoxRefusal, AnEntryWithoutRoomIsRefusedAndTheListStaysAsItWas) {
    QWidget window;
    TListBox list(nullptr);
    list.SetParentWidget(&window);
    list.SetBounds(QRect(0, 0, 193, 113));
    int picks = 0;
    list.OnClick = [&](TObject*) { ++picks; };
    window.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return window.isVisible(); }));
    for (const char* entry : {"a.mp3", "b.mp3"}) list.Items()->Add(entry);
    auto* view = qobject_cast<QListView*>(list.Widget());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 13 + 6));
    ASSERT_EQ(list.ItemIndex(), 1);
    ASSERT_EQ(picks, 1);

    // Strings made beforehand, so that adding one asks only the list for memory.
    std::vector<QString> names;
    for (int i = 0; i < 20000; ++i) names.push_back(QString("/music/%1.mp3").arg(i));
    int refusedAt = -1;
    for (const QString& name : names) {
        const int before = list.Items()->Count();
        try {
            Refusing refusing(64 * 1024);
            list.Items()->Add(name);
        } catch (const EOutOfResources& e) {
            EXPECT_EQ(e.Message(), "Unable to insert a line");
            refusedAt = before;
            break;
        }
    }
    ASSERT_GT(refusedAt, 2) << "the list never asked for a large block";
    EXPECT_EQ(list.Items()->Count(), refusedAt);
    EXPECT_EQ(view->model()->rowCount(), refusedAt) << "the view saw a row the list refused";
    EXPECT_EQ(list.Items()->Strings(refusedAt - 1), names[size_t(refusedAt - 3)]);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(picks, 1);

    // With memory back, the refused entry goes in as the next one.
    list.Items()->Add(names[size_t(refusedAt - 2)]);
    EXPECT_EQ(list.Items()->Count(), refusedAt + 1);
    EXPECT_EQ(list.Items()->Strings(refusedAt), names[size_t(refusedAt - 2)]);
    EXPECT_EQ(view->model()->rowCount(), refusedAt + 1);
}

}  // namespace
