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
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool Fixed() const { return minimumSize() == maximumSize(); }
    void RestoreFixedSize();
    void WatchMaximise();

    // A Wayland compositor may maximise a window whatever its size hints say (Qt's own title
    // bar offers the button), and ends the connection when the window's size does not follow.
    // A window of fixed size then lets go of its size until it is shown normal again, which
    // it asks for at once; it takes the size back once the compositor has agreed.
    enum class Maximise { Kept, Lifted, AskingNormal, AskedNormal };
    Maximise maximise_ = Maximise::Kept;
    bool watching_ = false;

    bool restoreQueued_ = false;
    // A platform that answers every restore with another size (a tiling window manager)
    // is left alone once it has done so a few times within a second, rather than argued with.
    QElapsedTimer burst_;
    int restoresInBurst_ = 0;
};
