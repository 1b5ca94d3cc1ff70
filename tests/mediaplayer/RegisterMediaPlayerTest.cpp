// The stored properties of the media player reach the component through the registry, and
// an unknown value is an error.
#include "ButtonSetPrinter.h"
#include "forms/ClassRegistry.h"
#include "mediaplayer/MediaPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class NoHandlers : public LoadContext {
public:
    TNotifyEvent Handler(const QString& name) const override {
        throw LayoutValueError("no handler " + name);
    }
};

LayoutValue Set(QStringList items) {
    LayoutValue v;
    v.kind = LayoutValue::Kind::Set;
    v.items = std::move(items);
    return v;
}

LayoutValue Identifier(const QString& name) {
    LayoutValue v;
    v.kind = LayoutValue::Kind::Identifier;
    v.text = name;
    return v;
}

class Registered : public ::testing::Test {
protected:
    Registered() {
        registry.AddAbstract<TControl>("TControl");
        RegisterMediaPlayer(registry);
        info = registry.Find("TMediaPlayer");
        player.reset(static_cast<TMediaPlayer*>(info->create(nullptr)));
    }
    void SetProperty(const QString& name, const LayoutValue& value) {
        const auto* setter = info->FindSetter(name);
        ASSERT_NE(setter, nullptr) << name.toStdString();
        (*setter)(*player, value, context);
    }

    ClassRegistry registry;
    const ClassRegistry::ClassInfo* info = nullptr;
    std::unique_ptr<TMediaPlayer> player;
    NoHandlers context;
};

TEST_F(Registered, ButtonSetsAndSwitchesReachTheComponent) {
    EXPECT_EQ(info->base, registry.Find("TControl"));
    SetProperty("VisibleButtons", Set({"btPlay", "btEject"}));
    SetProperty("EnabledButtons", Set({"btStop"}));
    SetProperty("ColoredButtons", Set({}));
    SetProperty("AutoEnable", Identifier("False"));
    SetProperty("AutoOpen", Identifier("True"));  // off by default, so only True shows
    SetProperty("AutoRewind", Identifier("False"));
    SetProperty("Shareable", Identifier("True"));
    SetProperty("DeviceType", Identifier("dtWaveAudio"));
    EXPECT_EQ(player->VisibleButtons(), (TButtonSet{btPlay, btEject}));
    EXPECT_EQ(player->EnabledButtons(), TButtonSet{btStop});
    EXPECT_EQ(player->ColoredButtons(), TButtonSet{});
    EXPECT_FALSE(player->AutoEnable());
    EXPECT_TRUE(player->AutoOpen());
    EXPECT_FALSE(player->AutoRewind());
    EXPECT_TRUE(player->Shareable());
    EXPECT_EQ(player->DeviceType(), dtWaveAudio);
}

TEST_F(Registered, UnknownValuesAreErrors) {
    const std::pair<QString, LayoutValue> cases[] = {
        {"VisibleButtons", Set({"btPlay", "btRewind"})},
        {"DeviceType", Identifier("dtRadio")},
        {"AutoEnable", Identifier("Maybe")},
    };
    for (const auto& [name, value] : cases)
        EXPECT_THROW(SetProperty(name, value), LayoutValueError) << name.toStdString();
}

}  // namespace
