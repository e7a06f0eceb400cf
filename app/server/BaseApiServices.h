// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QFuture>
#include <QJsonValue>
#include <QString>

// A source of JSON answers by URL; NetworkApiService is the real one, tests
// may put their own in its place.
class BaseApiServices {
  public:
    virtual ~BaseApiServices() = default;

    // Fetches the URL and delivers its parsed JSON answer, or fails; see
    // NetworkApiService for the failures.
    virtual QFuture<QJsonValue> getApiResponse(const QString &url) = 0;
};
