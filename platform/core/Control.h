#pragma once
// A component that shows on a window. Each control owns exactly one Qt widget, created by
// the subclass and destroyed with the control; the window's client area is its parent.

#include "Component.h"
#include "Font.h"

#include <QPointer>
#include <QRect>

class QWidget;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    QWidget* Widget() const;
    void SetParentWidget(QWidget* parent);

    // Position and size in pixels, relative to the parent's client area.
    QRect BoundsRect() const { return bounds_; }
    void SetBounds(const QRect& bounds);
    int Left() const { return bounds_.left(); }
    int Top() const { return bounds_.top(); }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    void SetLeft(int v) { SetBounds(QRect(v, Top(), Width(), Height())); }
    void SetTop(int v) { SetBounds(QRect(Left(), v, Width(), Height())); }
    void SetWidth(int v) { SetBounds(QRect(Left(), Top(), v, Height())); }
    void SetHeight(int v) { SetBounds(QRect(Left(), Top(), Width(), v)); }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    // Whether Tab stops here; the window chains the stops by TabOrder.
    virtual bool TabStop() const { return IsWindowed(); }

    // Windowed controls take input and lie above every non-windowed control.
    virtual bool IsWindowed() const { return true; }

    // The control's own font; used only when ParentFont is false.
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TNotifyEvent OnClick;

protected:
    // Takes ownership of the widget that shows this control.
    void SetWidget(QWidget* widget);
    // Runs OnClick, if assigned. Callers are inside the dispatch guard.
    void Click();

private:
    void ApplyFont();
    void ShowIfPlaced();

    QPointer<QWidget> widget_;
    QRect bounds_;
    bool visible_ = true;
    int tabOrder_ = -1;
    TFont font_;
    bool parentFont_ = true;
};
