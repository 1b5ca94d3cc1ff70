#include "DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Stands for one standard icon of `style` until the icon itself is needed; copies share
// the icon once it is read. An icon asked for with a style option is read at once, since
// the option does not outlive the call.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : shared_(std::make_shared<Shared>(Shared{style, which, widget, {}, false})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("tulvex-deferred-standard"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Shared {
        QPointer<const QStyle> style;
        QStyle::StandardPixmap which;
        QPointer<const QWidget> widget;
        QIcon icon;
        bool read;
    };

    const QIcon& Icon() {
        Shared& s = *shared_;
        if (!s.read) {
            s.read = true;
            const QStyle* style = s.style ? s.style.data() : QApplication::style();
            s.icon = style->standardIcon(s.which, nullptr, s.widget);
        }
        return s.icon;
    }

    std::shared_ptr<Shared> shared_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new DeferredIconEngine(baseStyle(), icon, widget));
}

void InstallDeferredIconStyle() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<DeferredIconStyle*>(current)) return;
    QApplication::setStyle(new DeferredIconStyle(current));
}
