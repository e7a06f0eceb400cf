// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "server/BaseApiServices.h"
#include "server/Connectivity.h"

#include <QFuture>

#include <exception>

// Connectivity that reports whatever the test sets.
class FixedConnectivity : public Connectivity {
  public:
    std::optional<ConnectionKind> currentKind() override { return kind; }
    ConnectionKind kind = ConnectionKind::Ethernet;
};

// A catalogue client that answers every request with one prepared outcome.
class ScriptedCatalogue : public BaseApiServices {
  public:
    explicit ScriptedCatalogue(QJsonValue answer) : answer_(std::move(answer)) {}
    explicit ScriptedCatalogue(std::exception_ptr failure) : failure_(std::move(failure)) {}

    QFuture<QJsonValue> getApiResponse(const QString &) override
    {
        if (failure_)
            return QtFuture::makeExceptionalFuture<QJsonValue>(failure_);
        return QtFuture::makeReadyFuture(answer_);
    }

  private:
    QJsonValue answer_;
    std::exception_ptr failure_;
};
