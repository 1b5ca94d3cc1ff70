#include "FontProperties.h"
#include "Form.h"
#include "FormLoader.h"
#include "core/Control.h"
#include "menus/Menus.h"

namespace {

template <class E>
E EnumValue(const LayoutValue& v, const QStringList& names) {
    return E(names.indexOf(v.AsOneOf(names)));
}

void RegisterForm(ClassRegistry& registry) {
    auto form = registry.AddAbstract<TForm>(QStringLiteral("TForm"));
    form.Property("Caption", [](TForm& f, const LayoutValue& v) { f.SetCaption(v.AsString()); })
        .Property("Left", [](TForm& f, const LayoutValue& v) { f.SetLeft(v.AsInt()); })
        .Property("Top", [](TForm& f, const LayoutValue& v) { f.SetTop(v.AsInt()); })
        .Property("Width", [](TForm& f, const LayoutValue& v) { f.SetWidth(v.AsInt()); })
        .Property("Height", [](TForm& f, const LayoutValue& v) { f.SetHeight(v.AsInt()); })
        .Property("ClientWidth",
                  [](TForm& f, const LayoutValue& v) { f.SetClientWidth(v.AsInt()); })
        .Property("ClientHeight",
                  [](TForm& f, const LayoutValue& v) { f.SetClientHeight(v.AsInt()); })
        .Property("BorderStyle",
                  [](TForm& f, const LayoutValue& v) {
                      f.SetBorderStyle(EnumValue<TBorderStyle>(
                          v, {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                              "bsSizeToolWin"}));
                  })
        .Property("Position",
                  [](TForm& f, const LayoutValue& v) {
                      f.SetPosition(
                          EnumValue<TPosition>(v, {"poDesigned", "poDefault", "poDefaultPosOnly",
                                                   "poDefaultSizeOnly", "poScreenCenter"}));
                  })
        .Property("Color",
                  [](TForm& f, const LayoutValue& v) {
                      auto color = ColorByName(v.AsIdentifier());
                      if (!color)
                          throw LayoutValueError(QStringLiteral("unknown colour %1").arg(v.text));
                      f.SetColor(*color);
                  })
        .Property("Menu",
                  [](TForm& f, const LayoutValue& v) {
                      auto* menu = dynamic_cast<TMainMenu*>(f.FindComponent(v.AsIdentifier()));
                      if (!menu)
                          throw LayoutValueError(
                              QStringLiteral("%1 is not a main menu of this window").arg(v.text));
                      f.SetMenu(menu);
                  })
        .Property("PixelsPerInch",
                  [](TForm& f, const LayoutValue& v) { f.SetPixelsPerInch(v.AsInt()); })
        .Property("TextHeight", [](TForm& f, const LayoutValue& v) { f.SetTextHeight(v.AsInt()); })
        .Property("AutoSize", [](TForm& f, const LayoutValue& v) { f.SetAutoSize(v.AsBool()); })
        // Only decides when creation handlers run; a window without them ignores it.
        .Property("OldCreateOrder", [](TForm&, const LayoutValue& v) { v.AsBool(); });
    AddFontProperties(form);
}

void RegisterControl(ClassRegistry& registry) {
    // Non-visual components keep a design-time position that means nothing at run time.
    registry.AddAbstract<TComponent>(QStringLiteral("TComponent"))
        .Property("Left", [](TComponent&, const LayoutValue& v) { v.AsInt(); })
        .Property("Top", [](TComponent&, const LayoutValue& v) { v.AsInt(); });

    auto control =
        registry.AddAbstract<TControl>(QStringLiteral("TControl"), QStringLiteral("TComponent"));
    control.Property("Left", [](TControl& c, const LayoutValue& v) { c.SetLeft(v.AsInt()); })
        .Property("Top", [](TControl& c, const LayoutValue& v) { c.SetTop(v.AsInt()); })
        .Property("Width", [](TControl& c, const LayoutValue& v) { c.SetWidth(v.AsInt()); })
        .Property("Height", [](TControl& c, const LayoutValue& v) { c.SetHeight(v.AsInt()); })
        .Property("Visible", [](TControl& c, const LayoutValue& v) { c.SetVisible(v.AsBool()); })
        .Property("TabOrder", [](TControl& c, const LayoutValue& v) { c.SetTabOrder(v.AsInt()); })
        .Property("ParentFont",
                  [](TControl& c, const LayoutValue& v) { c.SetParentFont(v.AsBool()); })
        .Event("OnClick", [](TControl& c, TNotifyEvent h) { c.OnClick = std::move(h); });
    AddFontProperties(control);
}

void RegisterMenus(ClassRegistry& registry) {
    registry.Add<TMainMenu>(QStringLiteral("TMainMenu"), QStringLiteral("TComponent"))
        .Property("AutoHotkeys", [](TMainMenu& m, const LayoutValue& v) {
            m.SetAutoHotkeys(v.AsOneOf({"maAutomatic", "maManual"}) ==
                             QLatin1String("maAutomatic"));
        });
    registry.Add<TMenuItem>(QStringLiteral("TMenuItem"))
        .Property("Caption", [](TMenuItem& m, const LayoutValue& v) { m.SetCaption(v.AsString()); })
        .Property("Visible", [](TMenuItem& m, const LayoutValue& v) { m.SetVisible(v.AsBool()); })
        .Property("Enabled", [](TMenuItem& m, const LayoutValue& v) { m.SetEnabled(v.AsBool()); })
        .Event("OnClick", [](TMenuItem& m, TNotifyEvent h) { m.OnClick = std::move(h); });
}

}  // namespace

void RegisterFormClasses(ClassRegistry& registry) {
    RegisterForm(registry);
    RegisterControl(registry);
    RegisterMenus(registry);
}
