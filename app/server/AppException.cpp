#include "server/AppException.h"

AppException::AppException(QString prefix, QString message)
    : m_prefix(std::move(prefix)), m_message(std::move(message)), m_what(toString().toUtf8())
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
