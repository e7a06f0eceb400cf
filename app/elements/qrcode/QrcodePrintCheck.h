// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

class DTexts;
class LabelModel;

// One line for each drawn QR code too small to scan at dotsPerUnit printer
// dots per canvas unit ("QR code 1 “5678”: Too small to scan: …"), in the
// language of texts; empty when every one scans.
QStringList qrCodesTooSmallToScan(const LabelModel &model, const DTexts &texts, double dotsPerUnit);
