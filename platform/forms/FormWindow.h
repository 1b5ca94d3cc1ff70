#pragma once
// The Qt window behind a TForm. It only forwards what the form must hear about.

#include <QMainWindow>

#include <functional>

class FormWindow : public QMainWindow {
public:
    FormWindow() = default;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};
