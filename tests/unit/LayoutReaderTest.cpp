#include "forms/LayoutReader.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutReader, ReadsComponentsPropertiesAndEveryKindOfValue) {
    const LayoutNode root = ReadLayout(
        "# comment\n"
        "Form1: TForm1 {\n"
        "  Caption = \"Za\\u017c\\\"\\\\ó\"  # trailing comment\n"
        "  Font.Height = -11\n"
        "  Date = 38031.75\n"
        "  Menu = MainMenu1\n"
        "  Buttons = [btPlay, btStop]\n"
        "  Empty = []\n"
        "  Child1: TButton { Left = 8 }\n"
        "}\n",
        "test.layout");
    EXPECT_EQ(root.name, "Form1");
    EXPECT_EQ(root.className, "TForm1");
    ASSERT_EQ(root.properties.size(), 6u);
    EXPECT_EQ(root.properties[0].value.AsString(), QString::fromUtf8("Zaż\"\\ó"));
    EXPECT_EQ(root.properties[1].name, "Font.Height");
    EXPECT_EQ(root.properties[1].value.AsInt(), -11);
    EXPECT_DOUBLE_EQ(root.properties[2].value.AsNumber(), 38031.75);
    EXPECT_EQ(root.properties[3].value.AsIdentifier(), "MainMenu1");
    EXPECT_EQ(root.properties[4].value.AsSet(), QStringList({"btPlay", "btStop"}));
    EXPECT_TRUE(root.properties[5].value.AsSet().isEmpty());
    ASSERT_EQ(root.children.size(), 1u);
    EXPECT_EQ(root.children[0].name, "Child1");
    EXPECT_EQ(root.children[0].line, 9);
    EXPECT_EQ(root.children[0].column, 3);
}

struct SyntaxCase {
    const char* text;
    const char* message;  // "line:column: what"
};

TEST(LayoutReader, SyntaxErrorsNameFileLineAndColumn) {
    const SyntaxCase cases[] = {
        {"Form1 TForm1 {}", "bad.layout:1:7: expected ':', found 'T'"},
        {"Form1: TForm1 {\n  Caption = \"open\n}", "bad.layout:2:13: unterminated string"},
        {"Form1: TForm1 {\n  Left = 1\n  Left = 2\n}",
         "bad.layout:3:3: property Left is set twice"},
        {"Form1: TForm1 {\n  Left = \n}", "bad.layout:3:1: expected a value, found '}'"},
        {"Form1: TForm1 {\n  Left = 1", "bad.layout:2:11: missing '}' for component Form1"},
        {"Form1: TForm1 {}\nextra",
         "bad.layout:2:1: unexpected text after the window's closing brace"},
        {"Form1: TForm1 { S = [a b] }", "bad.layout:1:24: expected ',', found 'b'"},
        {"Form1: TForm1 { S = \"\\q\" }", "bad.layout:1:24: unknown escape '\\q'"},
        {"Form1: TForm1 { N = 12.5.1 }",
         "bad.layout:1:25: expected a property or component name, found '.'"},
        {"", "bad.layout:1:1: expected a component name, found the end of the file"},
    };
    for (const SyntaxCase& c : cases) {
        try {
            ReadLayout(QString::fromUtf8(c.text), "bad.layout");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ELayoutError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message) << c.text;
        }
    }
}

}  // namespace
