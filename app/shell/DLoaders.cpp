// SPDX-License-Identifier: Apache-2.0
#include "shell/DLoaders.h"

#include "shell/Theme.h"
#include "shell/ToastOverlay.h"

namespace DLoaders {

namespace {

// Read each time a toast is built, so a new value applies to later toasts. It is a plain variable
// without locking.
std::chrono::milliseconds currentDuration = std::chrono::seconds(3);

const QString successIcon = QStringLiteral(":/assets/icons/material/check_circle.svg");
const QString alertIcon = QStringLiteral(":/assets/icons/material/error.svg");

// The public functions choose only colour, icon and texts; the duration is applied here for all of
// them.
void showToast(QWidget *context, const QString &title, const QString &message,
               const QColor &background, const QString &icon)
{
    ToastOverlay toast;
    toast.title = title;
    toast.message = message;
    toast.backgroundColor = background;
    toast.icon = icon;
    toast.duration = currentDuration;
    toast.show(context);
}

} // namespace

void showSuccessToast(QWidget *context, const QString &title, const QString &message)
{
    showToast(context, title, message, Theme::success, successIcon);
}

// Has no message parameter and passes an empty one. It shares its icon with the error toast, so
// the background colour tells the two apart.
void showWarningToast(QWidget *context, const QString &title)
{
    showToast(context, title, QString(), Theme::warning, alertIcon);
}

void showErrorToast(QWidget *context, const QString &title, const QString &message)
{
    showToast(context, title, message, Theme::error, alertIcon);
}

std::chrono::milliseconds toastDuration()
{
    return currentDuration;
}

void setToastDuration(std::chrono::milliseconds duration)
{
    currentDuration = duration;
}

} // namespace DLoaders
