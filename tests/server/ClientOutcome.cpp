// SPDX-License-Identifier: Apache-2.0
#include "ClientOutcome.h"

#include "server/AppException.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// Waits on a future while events keep being processed, then flattens its value or its stored
// exception into two strings that tests can compare. The wait comes first because result() would
// block on an unfinished future; a rethrown failure goes through the catch ladder to this helper,
// which pairs the label given there with the text of what().
template <typename Failure> ClientOutcome failed(const char *kind, const Failure &failure)
{
    return {QString::fromLatin1(kind), QString::fromUtf8(failure.what())};
}

} // namespace

ClientOutcome awaitOutcome(QFuture<QJsonValue> future, int waitMs)
{
    if (!QTest::qWaitFor([&future] { return future.isFinished(); }, waitMs))
        return {QStringLiteral("pending"), {}};
    try {
        const QJsonValue value = future.result();
        // The value is wrapped in an array to serialise it, then both brackets are cut off: 5
        // becomes [5], then 5.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return {QStringLiteral("value"), QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2))};
    } catch (const FetchDataException &e) {
        return failed("FetchDataException", e);
    } catch (const BadRequestException &e) {
        return failed("BadRequestException", e);
    } catch (const UnauthorisedException &e) {
        return failed("UnauthorisedException", e);
    } catch (const InternalServerException &e) {
        return failed("InternalServerException", e);
    } catch (const RequestTimeoutException &e) {
        return failed("RequestTimeoutException", e);
    } catch (const AnswerFormatException &e) {
        return failed("AnswerFormatException", e);
    } catch (const AnswerTooLargeException &e) {
        return failed("AnswerTooLargeException", e);
    } catch (const TransportException &e) {
        return failed("TransportException", e);
    } catch (const std::exception &e) {
        return failed("std::exception", e);
    }
}
