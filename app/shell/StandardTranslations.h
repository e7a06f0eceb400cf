// SPDX-License-Identifier: Apache-2.0
#pragma once

// Qt's own texts (the context menu of a text field, standard buttons and
// dialogs) in the interface language: Qt's catalogue for Simplified Chinese
// (qtbase_zh_CN.qm from Qt's translations folder, Debian's
// qt6-translations-l10n) is installed while the interface is Chinese and
// removed for English. A missing catalogue is reported in the debug log and
// leaves Qt's texts English.
void applyStandardTranslations(bool chinese);
