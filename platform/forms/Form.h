#pragma once
// A window: a top-level Qt window with an optional menu bar over a client area that holds
// the window's controls. The stored layout sets its properties; Loaded() then applies what
// depends on all of them (scaling, automatic size, frame, stacking, tab order).

#include "core/Component.h"
#include "core/Font.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class FormWindow;
class QMainWindow;
class QWidget;
class TControl;
class TMainMenu;

class Published;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    virtual QString ClassName() const { return QStringLiteral("TForm"); }

    QMainWindow* Window() const;
    QWidget* Client() const { return client_; }

    QString Caption() const;
    void SetCaption(const QString& caption);
    int Left() const { return left_; }
    int Top() const { return top_; }
    void SetLeft(int left) { left_ = left; }
    void SetTop(int top) { top_ = top; }
    void SetWidth(int width) { outerWidth_ = width; }
    void SetHeight(int height) { outerHeight_ = height; }
    QSize ClientSize() const { return clientSize_; }
    void SetClientWidth(int width) { clientSize_.setWidth(width); }
    void SetClientHeight(int height) { clientSize_.setHeight(height); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style) { borderStyle_ = style; }
    void SetPosition(TPosition position) { position_ = position; }
    void SetColor(const QColor& color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu) { menu_ = menu; }
    void SetPixelsPerInch(int ppi) { pixelsPerInch_ = ppi; }
    void SetTextHeight(int height) { textHeight_ = height; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }

    // The controls on the client area, in creation order.
    std::vector<TControl*> Controls() const;

    // Holds every component but a menu item, which stands only inside a menu; a control's
    // widget goes onto the client area.
    bool AdoptChild(TComponent& child) override;
    void Loaded() override;
    void Show();
    void ShowMaximized();
    void ShowMinimized();
    void Close();  // as the close box does

    // Runs when the window is closed by any means (set by the application for its main
    // window). Inside the dispatch guard.
    std::function<void()> OnClose;

protected:
    // Creates the components from a stored layout (a file or a Qt resource path) and binds
    // them and the handlers to what the window class publishes. Throws ELayoutError.
    void LoadLayout(const QString& path, const Published& published);

private:
    void ApplyScaling();
    void ApplyAutoSize();
    void ApplyFrame();
    void ApplyStacking();
    void ApplyTabOrder();
    void PlaceWindow();

    QPointer<FormWindow> window_;
    QWidget* client_ = nullptr;  // owned by window_
    int left_ = 0, top_ = 0;
    std::optional<int> outerWidth_, outerHeight_;
    QSize clientSize_{-1, -1};
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TPosition position_ = TPosition::poDesigned;
    TFont font_;
    TMainMenu* menu_ = nullptr;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool autoSize_ = false;
};
