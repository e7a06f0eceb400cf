// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFuture>
#include <QJsonValue>
#include <QString>

// How a request of the catalogue client ended: kind "value" with the value as
// compact JSON, the failure's class name with its string form, or "pending"
// when it did not end in time.
struct ClientOutcome {
    QString kind;
    QString text;
};

// Processes events until the request ends (at most waitMs).
ClientOutcome awaitOutcome(QFuture<QJsonValue> future, int waitMs = 15000);
