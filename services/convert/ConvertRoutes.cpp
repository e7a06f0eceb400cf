// SPDX-License-Identifier: Apache-2.0
#include "ConvertRoutes.h"

#include "ConnectionLimits.h"
#include "OfficeConversion.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>
#include <vector>

namespace convert {
namespace {

// Takes an office document by upload, has convertToPdf make a PDF of it, stores that under a
// random name and removes it when it is fetched. An upload passes a row of checks, each with its
// own status: body, extension, converter, free slot, conversion. The two routes meet only in the
// files directory, which both sweep for old files before their own work, so no timer is needed;
// uploads also share a counter of running conversions.
constexpr std::array kConvertible{"doc", "docx", "xls", "xlsx", "odt", "ods", "rtf"};
// An upload is one part; a few more are tolerated, not thousands of empty ones.
constexpr std::size_t kMaxParts = 16;
// What a part's headers count against the upload limit besides its names.
constexpr std::size_t kPartOverhead = 256;

void answerText(httplib::Response &response, int status, const std::string &text)
{
    response.status = status;
    response.set_content(text + "\n", "text/plain; charset=utf-8");
}

// 128 random bits as 32 hexadecimal digits: names nobody can guess.
std::string newFileId()
{
    // The download route's pattern accepts exactly 32 digits from 0-9a-f, so a change of length or
    // alphabet here must be made there too. Sixteen divides the generator's range evenly, so no
    // digit is favoured.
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
        // fetch_add returns the count before this request: with a limit of 2 and two running it
        // returns 2, 2 < 2 fails and the increment is undone. Adding first and testing afterwards
        // keeps two requests from both taking the last slot.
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
    // The counter must outlive the slot; the upload handler's shared pointer sees to that.
    std::atomic<int> &running_;
    bool taken_ = false;
};

enum class UploadRead { Read, NoFile, TooLarge, Broken };

// Reads the multipart body through the content reader, counting every part
// against the limit as it arrives; the part "file" goes into `file`.
UploadRead readUpload(const httplib::Request &request, const httplib::ContentReader &reader,
                      std::size_t maxBytes, httplib::MultipartFormData &file)
{
    if (!request.is_multipart_form_data())
        return UploadRead::NoFile;
    std::vector<httplib::MultipartFormData> parts;
    std::size_t taken = 0;
    bool tooLarge = false;
    // Adds to one total for all parts and returns false to stop the reader. A total of exactly
    // maxBytes still passes. A part "file" with file name "a.doc" and type "application/msword"
    // costs 256 + 4 + 5 + 18 = 283 bytes before any content.
    const auto count = [&](std::size_t bytes) {
        taken += bytes;
        tooLarge = taken > maxBytes;
        return !tooLarge;
    };
    // The reader calls the first function at the start of each part and the second for each piece
    // of content, which belongs to the part added last. False from either ends the reading and
    // makes the reader return false.
    const bool read = reader(
        [&](const httplib::MultipartFormData &part) {
            if (parts.size() >= kMaxParts) {
                tooLarge = true;
                return false;
            }
            parts.push_back(part);
            return count(kPartOverhead + part.name.size() + part.filename.size() +
                         part.content_type.size());
        },
        [&](const char *data, std::size_t length) {
            if (parts.empty() || !count(length))
                return false;
            parts.back().content.append(data, length);
            return true;
        });
    // Tested before read, because stopping at the limit also makes the reader fail; the other way
    // round, a large upload would be answered 400 and not 413.
    if (tooLarge)
        return UploadRead::TooLarge;
    if (!read)
        return UploadRead::Broken;
    // The first part named "file" wins, and parts with other names are ignored though they counted
    // against the limit.
    for (httplib::MultipartFormData &part : parts)
        if (part.name == "file") {
            file = std::move(part);
            return UploadRead::Read;
        }
    return UploadRead::NoFile;
}

// Converted PDFs nobody fetched go after a while.
void removeOldFiles(const std::filesystem::path &directory, std::chrono::seconds keep)
{
    // With an error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto &entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code entryError;
        const auto written = entry.last_write_time(entryError);
        // An entry another request has just removed reports an error and is skipped. Age is the
        // sole test, whatever the entry's name, so nothing meant to last belongs in this
        // directory.
        if (!entryError && now - written > keep)
            std::filesystem::remove(entry.path(), entryError);
    }
}

// Escapes quotes and backslashes alone, so the text must hold no control characters.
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

// Returns an entry of kConvertible or an empty string, so nothing else from the client's file name
// reaches convertToPdf. "Report.DOCX" gives "docx"; "notes", "notes." and "a.tar.gz" give an empty
// string.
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
    // The handler outlives this call and is copied into a std::function, which an atomic does not
    // allow; the shared pointer gives all copies one counter.
    auto running = std::make_shared<std::atomic<int>>(0);
    server.Post("/ToPDF-API-dev/pdf/upload", [settings,
                                              running](const httplib::Request &request,
                                                       httplib::Response &response,
                                                       const httplib::ContentReader &reader) {
        removeOldFiles(settings.filesDirectory, settings.keepFiles);
        httplib::MultipartFormData upload;
        const UploadRead read = readUpload(request, reader, settings.maxUploadBytes, upload);
        if (read != UploadRead::Read) {
            // Whatever is left of the body is never read: the connection ends here.
            loopback_service::closeAfterThisAnswer();
            response.set_header("Connection", "close");
            answerText(response, read == UploadRead::TooLarge ? 413 : 400,
                       read == UploadRead::TooLarge ? "The upload is larger than the service takes"
                       : read == UploadRead::Broken ? "The upload could not be read"
                                                    : "The upload has no part \"file\"");
            return;
        }
        // From here on the body has been read to its end, so these refusals can leave the
        // connection open for another request.
        const std::string extension = convertibleExtension(upload.filename);
        if (extension.empty()) {
            answerText(response, 415, "Only DOC, DOCX, XLS, XLSX, ODT, ODS and RTF are converted");
            return;
        }
        if (!settings.soffice) {
            answerText(response, 503, "LibreOffice is not installed on this server");
            return;
        }
        // Taken after the cheaper checks, so an upload they refuse holds no slot. It is given back
        // on every return below, after the PDF is written.
        const Slot slot(*running, settings.maxConversionsAtOnce);
        if (!slot.taken()) {
            answerText(response, 503, "The server is busy; try again shortly");
            return;
        }
        // The request is read: its answer may take as long as a conversion.
        loopback_service::extendConnectionDeadline(settings.conversion.time +
                                                   std::chrono::seconds(30));
        const Converted converted = convertToPdf(*settings.soffice, upload.content, extension,
                                                 settings.workRoot, settings.conversion);
        // A timeout is told apart as 504; every other failure is 422. Both send converted.problem
        // to the client as it stands.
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
        // write may only fill the stream's buffer, so a full disk can show up first at the flush.
        // The link is given out after this check.
        if (!file.flush()) {
            answerText(response, 500, "Cannot keep the converted document");
            return;
        }
        response.status = 200;
        // The key is the text "link: " with its colon and space, so the body reads {"link: ":
        // "<publicBase>/files/<id>.pdf"}.
        response.set_content("{" + jsonString("link: ") + ": " +
                                 jsonString(settings.publicBase + "/files/" + id + ".pdf") + "}\n",
                             "application/json");
    });
    // The pattern lets only a generated kind of name through, so no slash or dot from the request
    // gets into the path.
    server.Get(R"(/files/([0-9a-f]{32})\.pdf)",
               [settings](const httplib::Request &request, httplib::Response &response) {
                   removeOldFiles(settings.filesDirectory, settings.keepFiles);
                   const std::filesystem::path path =
                       settings.filesDirectory / (request.matches[1].str() + ".pdf");
                   std::ifstream file(path, std::ios::binary);
                   // An unknown name, an expired file and one already fetched all get the same
                   // 404.
                   if (!file) {
                       answerText(response, 404, "Not found");
                       return;
                   }
                   std::ostringstream bytes;
                   bytes << file.rdbuf();
                   file.close();
                   // Served once: the client keeps its copy.
                   std::error_code ignored;
                   // The bytes are in memory by now, so the answer no longer needs the file. If
                   // the removal fails, the file stays until removeOldFiles finds it old enough.
                   std::filesystem::remove(path, ignored);
                   response.status = 200;
                   response.set_content(bytes.str(), "application/pdf");
               });
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        // The handlers' own error texts are kept; this fills in bodies for errors raised
        // elsewhere, such as an unmatched path.
        if (response.body.empty())
            answerText(response, response.status, response.status == 404 ? "Not found" : "Error");
    });
}

} // namespace convert
