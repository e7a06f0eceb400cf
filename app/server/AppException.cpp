// SPDX-License-Identifier: Apache-2.0
#include "server/AppException.h"

// Builds the exceptions for mapped answers, each subclass supplying its fixed prefix. The joined
// UTF-8 text is stored so the pointer from what() stays valid as long as the exception; what_ must
// stay declared after the two strings toString() reads.
AppException::AppException(QString prefix, QString message)
    : prefix_(std::move(prefix)), message_(std::move(message)), what_(toString().toUtf8())
{
}

FetchDataException::FetchDataException(const QString &message)
    : AppException(QStringLiteral("Error During Communication: "), message)
{
}

BadRequestException::BadRequestException(const QString &message)
    : AppException(QStringLiteral("Invalid request"), message)
{
}

UnauthorisedException::UnauthorisedException(const QString &message)
    : AppException(QStringLiteral("Unauthorised request"), message)
{
}

InternalServerException::InternalServerException(const QString &message)
    : AppException(QStringLiteral("Internal Server Error server"), message)
{
}
