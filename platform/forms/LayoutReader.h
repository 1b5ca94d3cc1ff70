#pragma once
// The stored layout of a window, a small text format of our own:
//
//   # a comment runs to the end of the line
//   Form1: TForm1 {
//       Caption = "Tulvex Multimedia Player"   # strings are UTF-8, with \" \\ \n \t \uXXXX
//       Font.Height = -11                       # integers, numbers such as 38031.75
//       BorderStyle = bsSingle                  # names: enumerations, True/False, handlers
//       Plik1: TMenuItem {                      # a child component: Name: Class { ... }
//           OnClick = Otworz1Click
//       }
//       VisibleButtons = [btPlay, btPause]      # sets
//   }
//
// Reading checks the syntax only; what the names mean is the form loader's business.

#include "LayoutValue.h"
#include "core/Exception.h"

#include <QString>

#include <vector>

// An error in a layout; the message begins "file:line:column: ".
class ELayoutError : public Exception {
public:
    ELayoutError(const QString& file, int line, int column, const QString& what);
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    int line_;
    int column_;
};

struct LayoutProperty {
    QString name;  // may be dotted: Font.Name
    LayoutValue value;
    int line = 0;
    int column = 0;
};

struct LayoutNode {
    QString name;
    QString className;
    int line = 0;
    int column = 0;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutNode> children;
};

LayoutNode ReadLayout(const QString& text, const QString& fileName);
