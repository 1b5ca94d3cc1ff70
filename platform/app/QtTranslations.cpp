#include "QtTranslations.h"

#include "StartupLog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// "qtbase" holds the widgets' texts; the locale's UI languages are tried in order, so pl_PL
// finds qtbase_pl.
bool LoadCatalogue(QTranslator& translator, const QLocale& locale) {
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Reads its catalogue on the first text asked of it. Qt asks from any thread (under its own
// lock, which readers share), hence the once-flag.
class DeferredTranslator : public QTranslator {
public:
    DeferredTranslator(const QLocale& locale, QObject* parent)
        : QTranslator(parent), locale_(locale) {}

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        // Asked by Qt as the translator is installed. Every catalogue of a language written
        // left to right answers "LTR", which is what no answer means.
        if (!loaded_ && std::strcmp(context, "QGuiApplication") == 0 &&
            std::strcmp(source, "QT_LAYOUT_DIRECTION") == 0)
            return {};
        std::call_once(once_, [&] {
            const bool found = LoadCatalogue(catalogue_, locale_);
            const QString step =
                QStringLiteral("%1 %2, asked for %3/%4")
                    .arg(found ? QStringLiteral("Qt's catalogue read for")
                               : QStringLiteral("no catalogue of Qt's for"),
                         locale_.name(), QLatin1String(context), QLatin1String(source));
            LogStartupStep(qPrintable(step));
            loaded_ = true;
        });
        return catalogue_.translate(context, source, disambiguation, n);
    }
    // Unknown until it is read; an empty one then lets Qt's own English through.
    bool isEmpty() const override { return loaded_ && catalogue_.isEmpty(); }

private:
    const QLocale locale_;
    mutable QTranslator catalogue_;  // never installed itself
    mutable std::once_flag once_;
    mutable std::atomic<bool> loaded_{false};
};

// The one translator of Qt's texts installed, whichever way it came.
QPointer<QTranslator>& Installed() {
    static QPointer<QTranslator> installed;
    return installed;
}

void Replace(QTranslator* translator) {
    QPointer<QTranslator>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator;
    if (translator) QCoreApplication::installTranslator(translator);
}

bool WrittenRightToLeft(const QLocale& locale) {
    for (const QString& language : locale.uiLanguages())
        if (QLocale(language).textDirection() == Qt::RightToLeft) return true;
    return false;
}

}  // namespace

bool InstallQtTranslations(const QLocale& locale) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!LoadCatalogue(*translator, locale)) {
        delete translator;
        Replace(nullptr);
        return false;
    }
    Replace(translator);
    return true;
}

void InstallDeferredQtTranslations(const QLocale& locale) {
    if (WrittenRightToLeft(locale)) {
        InstallQtTranslations(locale);
        return;
    }
    Replace(new DeferredTranslator(locale, QCoreApplication::instance()));
}
