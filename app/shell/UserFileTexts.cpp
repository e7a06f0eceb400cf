// SPDX-License-Identifier: Apache-2.0
#include "shell/UserFileTexts.h"

#include "shell/DTexts.h"

// Picks the DTexts text for the error of a read result and, for an unreadable file, adds the
// system's reason.
QString userFileErrorText(const UserFileContent &content)
{
    const DTexts texts;
    switch (content.error) {
    case UserFileError::None:
        return {};
    case UserFileError::NotFound:
        return texts.fileNotFound();
    case UserFileError::NotRegularFile:
        return texts.fileNotRegular();
    case UserFileError::TooLarge:
        return texts.fileTooLarge();
    case UserFileError::Unreadable:
        break;
    }
    // Without a reason the text stands alone, with no colon left hanging.
    return content.detail.isEmpty()
               ? texts.fileUnreadable()
               : texts.fileUnreadable() + QStringLiteral(": ") + content.detail;
}
