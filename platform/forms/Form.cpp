#include "Form.h"

#include "FormLoader.h"
#include "FormWindow.h"
#include "Scaling.h"
#include "core/Control.h"
#include "core/Exception.h"
#include "menus/Menus.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

TForm::TForm(TComponent* owner) : TComponent(owner), window_(new FormWindow) {
    client_ = new QWidget(window_);
    client_->setObjectName(QStringLiteral("client"));
    window_->setCentralWidget(client_);
    window_->onClose = [this] {
        if (OnClose) OnClose();
    };
    SetFont(font_);
}

TForm::~TForm() {
    // The controls' widgets live inside the window: they go first, then the window.
    DestroyComponents();
    delete window_.data();
}

QMainWindow* TForm::Window() const {
    return window_;
}

QString TForm::Caption() const {
    return window_->windowTitle();
}
void TForm::SetCaption(const QString& caption) {
    window_->setWindowTitle(caption);
}

void TForm::SetColor(const QColor& color) {
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, color);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    window_->setFont(font_.ToQFont());
}

std::vector<TControl*> TForm::Controls() const {
    std::vector<TControl*> controls;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(Components(i))) controls.push_back(control);
    return controls;
}

bool TForm::AdoptChild(TComponent& child) {
    if (dynamic_cast<TMenuItem*>(&child)) return false;
    if (auto* control = dynamic_cast<TControl*>(&child)) control->SetParentWidget(client_);
    return true;
}

void TForm::LoadLayout(const QString& path, const Published& published) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELayoutError(path, 1, 1,
                           QStringLiteral("cannot read the layout: ") + file.errorString());
    const QString text = QString::fromUtf8(file.readAll());
    LoadForm(*this, text, path.section(u'/', -1), FormClasses(), published);
}

void TForm::Loaded() {
    ApplyScaling();
    if (autoSize_) ApplyAutoSize();
    ApplyStacking();
    ApplyTabOrder();
    if (menu_) window_->setMenuBar(menu_->CreateBar(window_));
    ApplyFrame();
    PlaceWindow();
}

void TForm::ApplyScaling() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const int screenPpi = screen ? qRound(screen->logicalDotsPerInch()) : pixelsPerInch_;
    const TFont designFont = font_;
    const FormScale scale = ComputeFormScale(font_.Height, pixelsPerInch_, screenPpi, textHeight_,
                                             [&designFont](int height) {
                                                 TFont f = designFont;
                                                 f.Height = height;
                                                 return QFontMetrics(f.ToQFont()).height();
                                             });
    if (scale.fontHeight != font_.Height) {
        TFont scaled = font_;
        scaled.Height = scale.fontHeight;
        SetFont(scaled);
    }
    if (!scale.ScalesControls()) return;
    for (TControl* control : Controls()) {
        control->SetBounds(scale.Scale(control->BoundsRect()));
        if (!control->ParentFont()) {
            TFont own = control->Font();
            own.Height = scale.Scale(own.Height);
            control->SetFont(own);
        }
    }
    if (clientSize_.isValid()) clientSize_ = scale.Scale(clientSize_);
}

void TForm::ApplyAutoSize() {
    int right = 0, bottom = 0;
    for (TControl* control : Controls()) {
        if (!control->Visible()) continue;
        right = std::max(right, control->Left() + control->Width());
        bottom = std::max(bottom, control->Top() + control->Height());
    }
    clientSize_ = QSize(right, bottom);
}

void TForm::ApplyStacking() {
    // Non-windowed controls paint in creation order, all of them under the windowed ones.
    for (bool windowed : {false, true})
        for (TControl* control : Controls())
            if (control->IsWindowed() == windowed && control->Widget()) control->Widget()->raise();
}

void TForm::ApplyTabOrder() {
    std::vector<TControl*> stops;
    for (TControl* control : Controls()) {
        if (!control->Widget()) continue;
        if (control->TabStop()) {
            stops.push_back(control);
        } else {
            control->Widget()->setFocusPolicy(Qt::NoFocus);
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1]->Widget(), stops[i]->Widget());
}

void TForm::ApplyFrame() {
    const bool fixed = autoSize_ || (borderStyle_ != TBorderStyle::bsSizeable &&
                                     borderStyle_ != TBorderStyle::bsSizeToolWin);
    if (clientSize_.isValid()) {
        if (fixed) {
            client_->setFixedSize(clientSize_);
        } else {
            client_->setMinimumSize(0, 0);
            client_->resize(clientSize_);
        }
    }
    if (fixed) {
        // A window whose size never changes: the layout pins it to menu bar plus client area,
        // which refuses drags and any size the window manager proposes.
        window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    } else if (clientSize_.isValid()) {
        window_->resize(window_->sizeHint());
    } else if (outerWidth_ && outerHeight_) {
        window_->resize(*outerWidth_, *outerHeight_);
    }
    Qt::WindowFlags flags = window_->windowFlags();
    if (borderStyle_ == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
    window_->setWindowFlags(flags);
}

void TForm::PlaceWindow() {
    switch (position_) {
        case TPosition::poDesigned:
        case TPosition::poDefaultSizeOnly:
            window_->move(left_, top_);
            break;
        case TPosition::poScreenCenter:
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                window_->move(area.center() - window_->rect().center());
            }
            break;
        default:
            break;  // the window manager places it
    }
}

void TForm::Show() {
    window_->show();
}
void TForm::ShowMaximized() {
    window_->showMaximized();
}
void TForm::ShowMinimized() {
    window_->showMinimized();
}
void TForm::Close() {
    window_->close();
}
