#include "Image.h"

#include "core/Exception.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

TImage::TImage(TComponent* owner) : TControl(owner), label_(new QLabel) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(label_);
}

void TImage::LoadPicture(const QString& resourceName) {
    QImageReader reader(QStringLiteral(":/") + resourceName);
    QImage picture = reader.read();
    if (picture.isNull())
        throw Exception(
            QStringLiteral("cannot load picture %1: %2").arg(resourceName, reader.errorString()));
    picture_ = std::move(picture);
    label_->setPixmap(QPixmap::fromImage(picture_));
}

void TImage::Loaded() {
    label_->setAccessibleName(Name());
}
