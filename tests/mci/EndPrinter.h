#pragma once
// For the child programs the media layer's tests start: prints "end R" when the play's notice
// arrives (R: its result, 0 done) and ends the event loop.
#include "mci/Mci.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>

class EndPrinter : public QObject {
protected:
    bool event(QEvent* event) override {
        if (event->type() != mci::NotifyEvent::Type()) return QObject::event(event);
        std::printf("end %d\n", int(static_cast<mci::NotifyEvent*>(event)->result));
        std::fflush(stdout);
        QCoreApplication::exit(0);
        return true;
    }
};
