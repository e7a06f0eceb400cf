// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QDebug>
#include <QString>

#include <optional>

// The state of a request whose result a screen shows.
enum class Status { LOADING, COMPLETED, ERROR };

// "Status." followed by the name.
QString statusText(Status status);

// A request's result as a state object keeps it: loading, completed with the
// data, or failed with the failure's text.
template <typename T> struct ApiResponse {
    Status status = Status::LOADING;
    std::optional<T> data;
    std::optional<QString> message;

    static ApiResponse loading() { return {}; }
    static ApiResponse completed(T value) { return {Status::COMPLETED, std::move(value), {}}; }
    static ApiResponse error(QString text) { return {Status::ERROR, {}, std::move(text)}; }

    // "Status : <status> \n Message : <message> \n Data: <data>"; a missing
    // value reads "null".
    QString toString() const
    {
        return QStringLiteral("Status : ") + statusText(status) + QStringLiteral(" \n Message : ") +
               message.value_or(QStringLiteral("null")) + QStringLiteral(" \n Data: ") + dataText();
    }

  private:
    QString dataText() const
    {
        if (!data)
            return QStringLiteral("null");
        if constexpr (requires(QDebug stream, const T &value) { stream << value; }) {
            QString text;
            QDebug(&text).noquote().nospace() << *data;
            return text;
        } else {
            return QStringLiteral("<data>");
        }
    }
};
