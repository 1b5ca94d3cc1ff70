#pragma once
// The application object: owns the windows, runs the loop, and is where every error that a
// handler lets fly is shown. An error that escapes the start-up and that the program does not
// catch is shown too, and then ends the program with a failure status; with no display to
// show anything on, Initialize says so on stderr and ends the program the same way.

#include "core/Component.h"
#include "forms/Form.h"

#include <QString>

#include <exception>
#include <memory>

class QApplication;

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Starts Qt (unless it already runs), registers the component classes the layouts may
    // name, and installs the error display behind the dispatch guard.
    void Initialize(int& argc, char** argv);

    // The caption of every message box; by default cut from the program file's name.
    QString Title() const;
    void SetTitle(const QString& title) { title_ = title; }

    // Creates a window owned by the application; the first becomes the main window. The
    // window is stored in `form` only once it is fully built.
    template <class T>
    void CreateForm(T*& form) {
        T* created = new T(this);
        AddForm(created);
        form = created;
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and dispatches until Terminate; then frees every window.
    void Run();
    // Ends the loop once the events already waiting have been handled.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The error display: drops EAbort, shows anything else in a stop box. Outside the loop
    // (a start-up error) the text is also written to stderr as one line naming the program.
    void HandleException(std::exception_ptr error);
    void ShowException(const std::exception& error);
    // Shows an error that ended the start-up, EAbort included: nothing is dropped there.
    void ShowStartupError(std::exception_ptr error);

private:
    void AddForm(TForm* form);
    void Shutdown();

    std::unique_ptr<QApplication> ownApp_;
    QString title_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool running_ = false;  // inside the loop that Run dispatches
};

extern TApplication* Application;

// A program file's title: its name without folder, cut at the first '.' (leading dots are a
// hidden file's mark, not an extension), with every letter after the first in lower case.
QString TitleFromFileName(const QString& path);
