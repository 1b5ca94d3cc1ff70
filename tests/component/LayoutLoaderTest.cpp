// The form loader against the real registry: everything a layout names must exist, and
// every fault is reported where it stands.
#include "controls/OpenDialog.h"
#include "controls/RegisterControls.h"
#include "forms/Form.h"
#include "forms/FormLoader.h"
#include "menus/Menus.h"

#include "ControlClasses.h"

#include <gtest/gtest.h>

namespace {

class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}
    QString ClassName() const override { return QStringLiteral("TTestForm"); }
    void Load(const QString& text) {
        Published published;
        published.Field("Dialog1", Dialog1).Handler("ItemClick", this, &TTestForm::ItemClick);
        LoadForm(*this, text, "test.layout", testing_support::ControlClasses(), published);
    }
    void ItemClick(TObject*) { ++clicks; }

    TOpenDialog* Dialog1 = nullptr;
    int clicks = 0;
};

QString Wrap(const QString& body) {
    return "Form1: TTestForm {\n" + body + "\n  Dialog1: TOpenDialog {}\n}";
}

TEST(FormLoader, BuildsComponentsBindsFieldsAndHandlers) {
    TComponent owner(nullptr);
    auto* form = new TTestForm(&owner);
    form->Load(
        Wrap("  Caption = \"Okno\"\n  Menu = Menu1\n"
             "  Menu1: TMainMenu {\n    File1: TMenuItem {\n      Caption = \"Plik\"\n"
             "      Open1: TMenuItem { Caption = \"Otworz\" OnClick = ItemClick }\n    }\n  }"));
    ASSERT_NE(form->Dialog1, nullptr);
    EXPECT_EQ(form->Dialog1->Name(), "Dialog1");
    EXPECT_EQ(form->Caption(), "Okno");
    auto* menu = dynamic_cast<TMainMenu*>(form->FindComponent("Menu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form->Menu(), menu);
    ASSERT_EQ(menu->Count(), 1);
    ASSERT_EQ(menu->Items(0)->Count(), 1);
    menu->Items(0)->Items(0)->Click();
    EXPECT_EQ(form->clicks, 1);
}

struct FaultCase {
    const char* body;
    const char* message;
};

TEST(FormLoader, FaultsAreErrorsWithTheirPlace) {
    const FaultCase cases[] = {
        {"  X1: TNoSuchThing {}", "test.layout:2:3: unknown class TNoSuchThing"},
        {"  Colour = clBtnFace", "test.layout:2:3: unknown property Colour of TTestForm"},
        {"  Left = \"247\"", "test.layout:2:10: Left: expected an integer, found \"247\""},
        {"  BorderStyle = bsWavy",
         "test.layout:2:17: BorderStyle: expected one of bsNone, bsSingle, bsSizeable, bsDialog, "
         "bsToolWindow, bsSizeToolWin, found bsWavy"},
        {"  Color = clPlaid", "test.layout:2:11: Color: unknown colour clPlaid"},
        {"  Menu = Dialog1", "test.layout:2:10: Menu: Dialog1 is not a main menu of this window"},
        {"  M: TMainMenu { I: TMenuItem { OnClick = NoSuchClick } }",
         "test.layout:2:43: OnClick: TTestForm has no handler NoSuchClick"},
        {"  Dialog1: TOpenDialog {}", "test.layout:3:3: a component named Dialog1 already exists"},
        // Who may hold whom is each container's own decision.
        {"  I: TMenuItem {}", "test.layout:2:3: Form1: TTestForm cannot hold I: TMenuItem"},
        {"  M: TMainMenu { D: TOpenDialog {} }",
         "test.layout:2:18: M: TMainMenu cannot hold D: TOpenDialog"},
        {"  M: TMainMenu { M2: TMainMenu {} }",
         "test.layout:2:18: M: TMainMenu cannot hold M2: TMainMenu"},
        {"  M: TMainMenu { I: TMenuItem { D: TOpenDialog {} } }",
         "test.layout:2:33: I: TMenuItem cannot hold D: TOpenDialog"},
        {"  D2: TOpenDialog { D3: TOpenDialog {} }",
         "test.layout:2:21: D2: TOpenDialog cannot hold D3: TOpenDialog"},
        {"  B: TButton { L: TLabel {} }", "test.layout:2:16: B: TButton cannot hold L: TLabel"},
        {"  D2: TOpenDialog { Options = [ofHideReadOnly, ofShowHelpp] }",
         "test.layout:2:31: Options: ofShowHelpp is not one of ofReadOnly, ofOverwritePrompt, "
         "ofHideReadOnly, ofNoChangeDir, ofAllowMultiSelect, ofExtensionDifferent, "
         "ofPathMustExist, "
         "ofFileMustExist, ofCreatePrompt, ofNoReadOnlyReturn, ofEnableSizing"},
    };
    for (const FaultCase& c : cases) {
        TComponent owner(nullptr);
        auto* form = new TTestForm(&owner);
        try {
            form->Load(Wrap(QString::fromUtf8(c.body)));
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
    }
}

TEST(FormLoader, APublishedFieldTheLayoutLacksOrMistypesIsAnError) {
    const std::pair<const char*, const char*> cases[] = {
        {"Form1: TTestForm {}",
         "test.layout:1:1: TTestForm declares Dialog1, which the layout does not create"},
        {"Form1: TTestForm { Dialog1: TMainMenu {} }",
         "test.layout:1:1: Dialog1 is declared as TOpenDialog but the layout creates another "
         "class"},
        {"Form1: TOtherForm {}", "test.layout:1:1: the layout is for TOtherForm, not TTestForm"},
    };
    for (const auto& [text, message] : cases) {
        TComponent owner(nullptr);
        auto* form = new TTestForm(&owner);
        try {
            form->Load(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message().toStdString(), message);
        }
    }
}

}  // namespace
