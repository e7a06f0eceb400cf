// SPDX-License-Identifier: Apache-2.0
#include "ConvertRoutes.h"

#include "OfficeConversion.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace convert {
namespace {

constexpr std::array kConvertible{"doc", "docx", "xls", "xlsx", "odt", "ods", "rtf"};

void answerText(httplib::Response &response, int status, const std::string &text)
{
    response.status = status;
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// 128 random bits as 32 hexadecimal digits: names nobody can guess.
std::string newFileId()
{
    std::random_device random;
    static const char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (char &digit : text)
        digit = digits[random() % 16];
    return text;
}

// Counts conversions running; a slot is given back when the guard goes.
class Slot {
  public:
    Slot(std::atomic<int> &running, int limit) : running_(running)
    {
        taken_ = running_.fetch_add(1) < limit;
        if (!taken_)
            running_.fetch_sub(1);
    }
    ~Slot()
    {
        if (taken_)
            running_.fetch_sub(1);
    }
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;
    bool taken() const { return taken_; }

  private:
    std::atomic<int> &running_;
    bool taken_ = false;
};

std::string jsonString(const std::string &text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string convertibleExtension(const std::string &fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = fileName.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kConvertible.begin(), kConvertible.end(), extension) != kConvertible.end()
               ? extension
               : std::string();
}

void addRoutes(httplib::Server &server, const ServiceSettings &settings)
{
    auto running = std::make_shared<std::atomic<int>>(0);
    server.Post("/ToPDF-API-dev/pdf/upload", [settings, running](const httplib::Request &request,
                                                                 httplib::Response &response) {
        if (!request.has_file("file")) {
            answerText(response, 400, "The upload has no part \"file\"");
            return;
        }
        const httplib::MultipartFormData upload = request.get_file_value("file");
        const std::string extension = convertibleExtension(upload.filename);
        if (extension.empty()) {
            answerText(response, 415, "Only DOC, DOCX, XLS, XLSX, ODT, ODS and RTF are converted");
            return;
        }
        if (!settings.soffice) {
            answerText(response, 503, "LibreOffice is not installed on this server");
            return;
        }
        const Slot slot(*running, settings.maxConversionsAtOnce);
        if (!slot.taken()) {
            answerText(response, 503, "The server is busy; try again shortly");
            return;
        }
        const Converted converted = convertToPdf(*settings.soffice, upload.content, extension,
                                                 settings.workRoot, settings.timeLimit);
        if (converted.status == Converted::Status::TimedOut) {
            answerText(response, 504, converted.problem);
            return;
        }
        if (converted.status != Converted::Status::Done) {
            answerText(response, 422, converted.problem);
            return;
        }
        const std::string id = newFileId();
        std::ofstream file(settings.filesDirectory / (id + ".pdf"), std::ios::binary);
        file.write(converted.pdf.data(), std::streamsize(converted.pdf.size()));
        if (!file.flush()) {
            answerText(response, 500, "Cannot keep the converted document");
            return;
        }
        response.status = 200;
        response.set_content("{" + jsonString("link: ") + ": " +
                                 jsonString(settings.publicBase + "/files/" + id + ".pdf") + "}\n",
                             "application/json");
    });
    server.Get(R"(/files/([0-9a-f]{32})\.pdf)",
               [settings](const httplib::Request &request, httplib::Response &response) {
                   std::ifstream file(settings.filesDirectory / (request.matches[1].str() + ".pdf"),
                                      std::ios::binary);
                   if (!file) {
                       answerText(response, 404, "Not found");
                       return;
                   }
                   std::ostringstream bytes;
                   bytes << file.rdbuf();
                   response.status = 200;
                   response.set_content(bytes.str(), "application/pdf");
               });
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (response.body.empty())
            answerText(response, response.status, response.status == 404 ? "Not found" : "Error");
    });
}

} // namespace convert
