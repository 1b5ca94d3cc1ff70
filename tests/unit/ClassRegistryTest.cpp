// The class registry takes each class and each property once: a second registration is a
// mistake in the program, and it is refused instead of quietly replacing the first.
#include "forms/ClassRegistry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class TWidgetA : public TComponent {
public:
    using TComponent::TComponent;
    int value = 0;
};
class TWidgetB : public TComponent {
public:
    using TComponent::TComponent;
};

void Ignore(TComponent&, const LayoutValue&) {}

TEST(ClassRegistry, ASecondRegistrationIsAnError) {
    const std::pair<const char*, std::function<void(ClassRegistry&)>> cases[] = {
        {"class TWidgetA registered twice", [](ClassRegistry& r) { r.Add<TWidgetB>("TWidgetA"); }},
        {"class TWidgetA registered twice",
         [](ClassRegistry& r) { r.AddAbstract<TWidgetB>("TWidgetA"); }},
        {"class TOther is the same type as the registered TWidgetA",
         [](ClassRegistry& r) { r.Add<TWidgetA>("TOther"); }},
        {"property Value of TWidgetB registered twice",
         [](ClassRegistry& r) {
             r.Add<TWidgetB>("TWidgetB").Property("Value", Ignore).Property("Value", Ignore);
         }},
        {"property OnChange of TWidgetB registered twice",
         [](ClassRegistry& r) {
             r.Add<TWidgetB>("TWidgetB")
                 .Property("OnChange", Ignore)
                 .Event("OnChange", [](TWidgetB&, TNotifyEvent) {});
         }},
        {"class TWidgetC registered before its base TNoBase",
         [](ClassRegistry& r) { r.Add<TWidgetB>("TWidgetC", "TNoBase"); }},
    };
    for (const auto& [message, registerAgain] : cases) {
        ClassRegistry registry;
        registry.AddAbstract<TComponent>("TComponent");
        registry.Add<TWidgetA>("TWidgetA", "TComponent").Property("Value", Ignore);
        try {
            registerAgain(registry);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().toStdString(), message);
        }
        // The first registration stands as it was.
        const ClassRegistry::ClassInfo* info = registry.Find("TWidgetA");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->type, std::type_index(typeid(TWidgetA)));
        EXPECT_EQ(registry.FindType(typeid(TWidgetA)), info);
        EXPECT_NE(info->FindSetter("Value"), nullptr);
    }
}

TEST(ClassRegistry, AClassMayTakeOverAPropertyOfItsBase) {
    ClassRegistry registry;
    registry.AddAbstract<TComponent>("TComponent").Property("Left", Ignore);
    registry.Add<TWidgetA>("TWidgetA", "TComponent")
        .Property("Left", [](TWidgetA& w, const LayoutValue& v) { w.value = v.AsInt(); });
    const ClassRegistry::ClassInfo* info = registry.Find("TWidgetA");
    ASSERT_NE(info, nullptr);
    TWidgetA widget(nullptr);
    LayoutValue seven;
    seven.integer = 7;
    struct : LoadContext {
        TNotifyEvent Handler(const QString&) const override { return {}; }
    } context;
    (*info->FindSetter("Left"))(widget, seven, context);
    EXPECT_EQ(widget.value, 7);
    EXPECT_EQ(registry.FindType(typeid(TWidgetB)), nullptr);
}

}  // namespace
