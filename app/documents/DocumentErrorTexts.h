// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

class ConversionError;
class ImagePrintError;

// What the interface says about a failed conversion or image print, in the
// current language.
QString conversionErrorText(const ConversionError &error);
QString imagePrintErrorText(const ImagePrintError &error);
