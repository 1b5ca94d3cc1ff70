#pragma once
// The real button bar on a window under Qt's offscreen platform, driven with Qt Test's
// input, over scripted devices; errors the bar lets through are collected, not shown.

#include "ScriptedOpener.h"
#include "WaitFor.h"
#include "core/Dispatch.h"
#include "core/Exception.h"
#include "mediaplayer/MediaPlayerBar.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace bar_test {

using Log = std::vector<std::string>;

class Bar : public ::testing::Test {
protected:
    Bar() : script(UseScriptedDevices(player)), device(*script->device) {
        previousHandler = dispatch::SetErrorHandler([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const Exception& e) {
                errors.push_back(e.Message());
            }
            if (onError) onError();
        });
        player.SetParentWidget(&window);
        player.SetBounds(QRect(8, 232, 197, 33));
        window.resize(300, 300);
        window.show();
        bar()->setFocus();
        EXPECT_TRUE(testing_support::WaitFor([this] { return bar()->hasFocus(); }));
    }
    ~Bar() override { dispatch::SetErrorHandler(previousHandler); }

    MediaPlayerBar* bar() { return static_cast<MediaPlayerBar*>(player.Widget()); }
    QPoint Center(TMPBtnType b) { return bar()->ButtonRect(b).center(); }
    void Click(TMPBtnType b) { QTest::mouseClick(bar(), Qt::LeftButton, {}, Center(b)); }
    void Key(Qt::Key key) { QTest::keyClick(bar(), key); }
    void OpenFresh() {
        player.Open();
        device.log.clear();
    }

    QWidget window;
    TMediaPlayer player{nullptr};
    std::shared_ptr<OpenerScript> script;
    DeviceScript& device;
    dispatch::ErrorHandler previousHandler;
    std::vector<QString> errors;
    std::function<void()> onError;  // runs where the error display would show its box
};

}  // namespace bar_test
