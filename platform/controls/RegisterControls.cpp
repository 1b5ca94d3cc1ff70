#include "RegisterControls.h"

#include "Button.h"
#include "Image.h"
#include "Label.h"
#include "ListBox.h"
#include "MonthCalendar.h"
#include "OpenDialog.h"

void RegisterControls(ClassRegistry& registry) {
    registry.Add<TOpenDialog>(QStringLiteral("TOpenDialog"), QStringLiteral("TComponent"))
        .Property("Filter", [](TOpenDialog& d, const LayoutValue& v) { d.SetFilter(v.AsString()); })
        .Property("FilterIndex",
                  [](TOpenDialog& d, const LayoutValue& v) { d.SetFilterIndex(v.AsInt()); })
        .Property("FileName",
                  [](TOpenDialog& d, const LayoutValue& v) { d.SetFileName(v.AsString()); })
        .Property("Title", [](TOpenDialog& d, const LayoutValue& v) { d.SetTitle(v.AsString()); })
        .Property("InitialDir",
                  [](TOpenDialog& d, const LayoutValue& v) { d.SetInitialDir(v.AsString()); })
        .Property("DefaultExt",
                  [](TOpenDialog& d, const LayoutValue& v) { d.SetDefaultExt(v.AsString()); })
        .Property("Options", [](TOpenDialog& d, const LayoutValue& v) {
            d.SetOptions(v.AsSetOf(TOpenDialog::OptionNames()));
        });
    registry.Add<TMonthCalendar>(QStringLiteral("TMonthCalendar"), QStringLiteral("TControl"))
        .Property("Date", [](TMonthCalendar& c, const LayoutValue& v) { c.SetDate(v.AsNumber()); })
        .Property("ShowToday",
                  [](TMonthCalendar& c, const LayoutValue& v) { c.SetShowToday(v.AsBool()); })
        .Property("ShowTodayCircle",
                  [](TMonthCalendar& c, const LayoutValue& v) { c.SetShowTodayCircle(v.AsBool()); })
        .Property("WeekNumbers",
                  [](TMonthCalendar& c, const LayoutValue& v) { c.SetWeekNumbers(v.AsBool()); })
        .Property("FirstDayOfWeek",
                  [](TMonthCalendar& c, const LayoutValue& v) {
                      const QStringList& names = TMonthCalendar::DayOfWeekNames();
                      c.SetFirstDayOfWeek(TCalDayOfWeek(names.indexOf(v.AsOneOf(names))));
                  })
        .Property("MultiSelect",
                  [](TMonthCalendar& c, const LayoutValue& v) { c.SetMultiSelect(v.AsBool()); })
        .Property("MaxSelectRange",
                  [](TMonthCalendar& c, const LayoutValue& v) { c.SetMaxSelectRange(v.AsInt()); });
    registry.Add<TLabel>(QStringLiteral("TLabel"), QStringLiteral("TControl"))
        .Property("Caption", [](TLabel& l, const LayoutValue& v) { l.SetCaption(v.AsString()); });
    registry.Add<TImage>(QStringLiteral("TImage"), QStringLiteral("TControl"))
        .Property("Picture", [](TImage& i, const LayoutValue& v) { i.LoadPicture(v.AsString()); });
    registry.Add<TListBox>(QStringLiteral("TListBox"), QStringLiteral("TControl"))
        .Property("ItemHeight",
                  [](TListBox& l, const LayoutValue& v) { l.SetItemHeight(v.AsInt()); });
    registry.Add<TButton>(QStringLiteral("TButton"), QStringLiteral("TControl"))
        .Property("Caption", [](TButton& b, const LayoutValue& v) { b.SetCaption(v.AsString()); });
}
