// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace rlottie {
class Animation;
}

// A JSON vector animation, rendered frame by frame with rlottie.
class LottieAnimation {
  public:
    // Reads the animation from a file or resource path; isValid() tells
    // whether it could be used.
    explicit LottieAnimation(const QString &path);
    ~LottieAnimation();

    LottieAnimation(const LottieAnimation &) = delete;
    LottieAnimation &operator=(const LottieAnimation &) = delete;

    bool isValid() const { return animation_ != nullptr; }
    int frameCount() const;
    double frameRate() const;
    QSize defaultSize() const;

    // One frame at the given pixel size, on a transparent background.
    QImage render(int frame, const QSize &size) const;

  private:
    std::unique_ptr<rlottie::Animation> animation_;
};
