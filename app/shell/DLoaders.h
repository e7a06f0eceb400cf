// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <chrono>

class QWidget;

// Toasts: three-second notices over the window that holds context. Each
// toast is independent; later ones are drawn over earlier ones at the same
// place. Showing one never blocks and never fails visibly.
//
//   DLoaders::showSuccessToast(this, DTexts().dataSavedSuccessfully());
//   DLoaders::showErrorToast(this, DTexts().noPrinterFound(), error.message());
namespace DLoaders {

void showSuccessToast(QWidget *context, const QString &title, const QString &message = QString());
void showWarningToast(QWidget *context, const QString &title);
void showErrorToast(QWidget *context, const QString &title, const QString &message = QString());

// Three seconds; tests shorten it.
std::chrono::milliseconds toastDuration();
void setToastDuration(std::chrono::milliseconds duration);

} // namespace DLoaders
