#pragma once
// The error classes every layer raises. Handlers let them fly; the dispatch guard hands them
// to the application's error display.

#include <QString>

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Ends a handler silently: the error display drops it.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// A component asked to do something its state does not allow.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

// A list asked for an entry it does not hold.
class EStringListError : public Exception {
    using Exception::Exception;
};

// The system could not find the memory or handles a request needed.
class EOutOfResources : public Exception {
    using Exception::Exception;
};

// The text the error display shows for a message: a full stop is added unless the message
// is empty or already ends in a character that sorts at or below '.' (".", ")", "!", a space).
QString WithFullStop(const QString& message);
