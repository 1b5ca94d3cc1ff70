#pragma once
// The dispatch guard: the one way Qt enters our code. A slot, event override, timer or
// notification runs its body through Guarded(); an error it raises goes to the handler the
// application installs (the error display), and control returns to Qt's loop. No C++
// exception ever unwinds through a Qt frame.

#include <exception>
#include <functional>
#include <utility>

namespace dispatch {

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler for errors caught by the guard; returns the previous one.
ErrorHandler SetErrorHandler(ErrorHandler handler);

// Passes the exception being handled to the installed handler. Never throws.
void HandleCurrentException() noexcept;

template <class F>
void Guarded(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
        HandleCurrentException();
    }
}

// Wraps a callable so that every call of it is guarded; for Qt connections.
template <class F>
auto Guard(F body) {
    return [body = std::move(body)](auto&&... args) noexcept {
        Guarded([&] { body(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace dispatch
