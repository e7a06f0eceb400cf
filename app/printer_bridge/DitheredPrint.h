// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QFuture>

// printToSdk for photographs: the picture is scaled to the page as
// printToSdk does, reduced to black and white by error diffusion
// (ditherToBlackAndWhite) on the picture worker, and sent once per copy of
// the copies text in force with the settings in force. Jobs keep the order
// in which they were started, dithered or not.
QFuture<void> printDitheredToSdk(const QByteArray &imageBytes, qint64 widthMm, qint64 heightMm);
