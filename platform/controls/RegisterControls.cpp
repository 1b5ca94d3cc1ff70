#include "RegisterControls.h"

#include "MonthCalendar.h"
#include "OpenDialog.h"

void RegisterControls(ClassRegistry& registry) {
    registry.Add<TOpenDialog>(QStringLiteral("TOpenDialog"), QStringLiteral("TComponent"))
        .Property("Filter", [](TOpenDialog& d, const LayoutValue& v) { d.SetFilter(v.AsString()); })
        .Property("FilterIndex", [](TOpenDialog& d, const LayoutValue& v) { d.SetFilterIndex(v.AsInt()); })
        .Property("FileName", [](TOpenDialog& d, const LayoutValue& v) { d.SetFileName(v.AsString()); })
        .Property("Title", [](TOpenDialog& d, const LayoutValue& v) { d.SetTitle(v.AsString()); })
        .Property("InitialDir", [](TOpenDialog& d, const LayoutValue& v) { d.SetInitialDir(v.AsString()); })
        .Property("DefaultExt", [](TOpenDialog& d, const LayoutValue& v) { d.SetDefaultExt(v.AsString()); })
        .Property("Options", [](TOpenDialog& d, const LayoutValue& v) {
            d.SetOptions(v.AsSetOf(TOpenDialog::OptionNames()));
        });
    registry.Add<TMonthCalendar>(QStringLiteral("TMonthCalendar"), QStringLiteral("TControl"))
        .Property("Date", [](TMonthCalendar& c, const LayoutValue& v) { c.SetDate(v.AsNumber()); });
}
