// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/UserFile.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <stdexcept>

// Why a conversion gave no PDF. The interface turns the kind into a text
// (conversionErrorText); what() is an English line for the debug log.
class ConversionError : public std::runtime_error {
  public:
    enum class Kind {
        UploadRejected,   // the service answered with a status other than 200 (status())
        NoLink,           // the answer holds no text under "link: "
        File,             // the document cannot be read (file())
        Network,          // the service or the download cannot be reached
        TimedOut,         // the service or the download took too long
        BadAnswer,        // the answer is not a JSON object
        LinkNotHttps,     // the address is not an https address
        LinkElsewhere,    // the address is on another server than the service
        DownloadTooLarge, // more than the download cap
        DownloadIncomplete,
        NotPdf,      // the download does not start with "%PDF-"
        WriteFailed, // "myFile.pdf" cannot be written
    };
    ConversionError(Kind kind, const std::string &what, UserFileContent file = {})
        : std::runtime_error(what), kind_(kind), file_(std::move(file))
    {
    }
    static ConversionError rejected(int status, const std::string &what)
    {
        ConversionError error(Kind::UploadRejected, what);
        error.status_ = status;
        return error;
    }
    Kind kind() const { return kind_; }
    const UserFileContent &file() const { return file_; }
    // For Kind::UploadRejected: the HTTP status the service answered.
    int status() const { return status_; }

  private:
    Kind kind_;
    UserFileContent file_;
    int status_ = 0;
};

// The client of the conversion service: uploads an office document as one
// multipart/form-data part "file" (its file name, application/octet-stream,
// no other fields or headers), reads the JSON answer's "link: " address,
// follows it only when it is https on the service's own host and port, and
// downloads the PDF with a size cap
// and a deadline into a temporary file beside `destination`, which replaces
// `destination` only when the download is complete and starts with "%PDF-".
// Certificates are verified as for the catalogue (OVRINTA_CA_CERTS);
// redirects are not followed. Everything runs asynchronously on the
// interface thread except reading the document (on a worker).
namespace document_conversion {

struct Limits {
    qint64 maxDocumentBytes = 64LL * 1024 * 1024;
    qint64 maxAnswerBytes = 1024 * 1024;
    qint64 maxPdfBytes = 256LL * 1024 * 1024;
    std::chrono::milliseconds uploadDeadline = std::chrono::minutes(5);
    std::chrono::milliseconds downloadDeadline = std::chrono::minutes(2);
};

// The future holds `destination` when it was replaced; it fails with
// ConversionError. The work goes on when the caller is gone.
QFuture<QString> convert(const QString &documentPath, const QString &uploadUrl,
                         const QString &destination, const Limits &limits = {});

} // namespace document_conversion
