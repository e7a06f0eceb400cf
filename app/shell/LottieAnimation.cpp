// SPDX-License-Identifier: Apache-2.0
#include "shell/LottieAnimation.h"

#include "shell/ShellLog.h"

#include <QDebug>
#include <QFile>

#include <rlottie.h>

// Loads an animation file into rlottie and draws single frames of it into images. A file that
// cannot be opened or parsed is logged and leaves animation_ null, and the other methods then
// answer with zero, an empty size or a transparent image.
LottieAnimation::LottieAnimation(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell).noquote()
            << "Error loading animation: " + path + ": " + file.errorString();
        return;
    }
    // The key names the animation in rlottie's cache; no external resources.
    animation_ = rlottie::Animation::loadFromData(file.readAll().toStdString(), path.toStdString(),
                                                  std::string(), false);
    if (!animation_)
        qCWarning(lcShell).noquote()
            << "Error loading animation: " + path + ": not a readable animation";
}

LottieAnimation::~LottieAnimation() = default;

int LottieAnimation::frameCount() const
{
    return animation_ ? int(animation_->totalFrame()) : 0;
}

double LottieAnimation::frameRate() const
{
    return animation_ ? animation_->frameRate() : 0.0;
}

QSize LottieAnimation::defaultSize() const
{
    if (!animation_)
        return {};
    size_t width = 0;
    size_t height = 0;
    animation_->size(width, height);
    return {int(width), int(height)};
}

QImage LottieAnimation::render(int frame, const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the early return as well as
    // before drawing.
    image.fill(Qt::transparent);
    if (!animation_ || size.isEmpty())
        return image;
    // The surface draws straight into the image's memory, so the image has to outlive it.
    rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(size.width()),
                             size_t(size.height()), size_t(image.bytesPerLine()));
    // The frame number is passed on as it is; callers keep it from 0 to frameCount() - 1.
    animation_->renderSync(size_t(frame), surface);
    return image;
}
