#pragma once
// The Qt window behind a TForm. It forwards what the form must hear about, and keeps a
// window of fixed size at that size.

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>

class FormWindow : public QMainWindow {
public:
    FormWindow() = default;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool Fixed() const { return minimumSize() == maximumSize(); }
    void RestoreFixedSize();

    bool restoreQueued_ = false;
    // A platform that answers every restore with another size (a tiling window manager)
    // is left alone once it has done so a few times within a second, rather than argued with.
    QElapsedTimer burst_;
    int restoresInBurst_ = 0;
};
