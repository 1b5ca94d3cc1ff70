#include "Image.h"

#include "core/Exception.h"
#include "core/PictureReader.h"

#include <QLabel>
#include <QPixmap>

TImage::TImage(TComponent* owner) : TControl(owner), label_(new QLabel) {
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(label_);
}

void TImage::LoadPicture(const QString& resourceName) {
    QString error;
    QImage picture = ReadPicture(QStringLiteral(":/") + resourceName, &error);
    if (picture.isNull())
        throw Exception(QStringLiteral("cannot load picture %1: %2").arg(resourceName, error));
    picture_ = std::move(picture);
    label_->setPixmap(QPixmap::fromImage(picture_));
}

void TImage::Loaded() {
    label_->setAccessibleName(Name());
}
