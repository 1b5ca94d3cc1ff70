#pragma once
// Collects the NotifyEvents a device posts, as a component's window would receive them.

#include "mci/Mci.h"

#include <QEvent>
#include <QObject>

#include <vector>

namespace mci_test {

class NotifyRecorder : public QObject {
public:
    std::vector<mci::NotifyResult> results;
    std::vector<std::uint32_t> deviceIds;

protected:
    bool event(QEvent* event) override {
        if (event->type() != mci::NotifyEvent::Type()) return QObject::event(event);
        const auto* notify = static_cast<mci::NotifyEvent*>(event);
        results.push_back(notify->result);
        deviceIds.push_back(notify->deviceId);
        return true;
    }
};

}  // namespace mci_test
