// SPDX-License-Identifier: Apache-2.0
#include "CatalogueRoutes.h"

#include "DataFiles.h"

#include <string>

namespace catalogue {
namespace {

// Answers GET requests from files on disk. Each route pattern captures one name, which its handler
// passes with a fixed folder and suffix to findDataFile; answerFile then turns the lookup result
// into a status and reads the file whole once it is found. A fallback handler gives a text body to
// error answers that have none, such as the one for an unmatched path.
void answerText(httplib::Response &response, int status, const std::string &text)
{
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

void answerFile(httplib::Response &response, const DataFile &file)
{
    switch (file.lookup) {
    case Lookup::Refused:
        answerText(response, 403, "Forbidden path\n");
        return;
    case Lookup::Missing:
        answerText(response, 404, "Not found\n");
        return;
    case Lookup::Found:
        break;
    }
    const std::optional<std::string> content = readWholeFile(file.path);
    if (!content) {
        answerText(response, 500, "Cannot read the file\n");
        return;
    }
    response.status = 200;
    response.set_content(*content, contentTypeFor(file.path).c_str());
}

} // namespace

void addRoutes(httplib::Server &server, const std::filesystem::path &dataDirectory)
{
    // The file is <folder>/<the name in the path><suffix>.
    auto serve = [&server, dataDirectory](const std::string &pattern, std::string folder,
                                          std::string suffix) {
        // The handler runs after addRoutes has returned, so it holds copies of the directory,
        // folder and suffix instead of references.
        server.Get(pattern, [dataDirectory, folder, suffix](const httplib::Request &request,
                                                            httplib::Response &response) {
            answerFile(response,
                       findDataFile(dataDirectory, folder, request.matches[1].str(), suffix));
        });
    };
    serve(R"(/qvx/(allModelInfo|iconCategoriesList))", "", ".json");
    // The group (.*) also matches slashes and an empty name, which findDataFile refuses:
    // /qvx/icons/Arrows reads icons/Arrows.json, while /qvx/icons/a/b gets 403.
    serve(R"(/qvx/icons/(.*))", "icons", ".json");
    serve(R"(/qvx//images/(.*))", "images", "");

    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        if (response.body.empty())
            answerText(response, response.status,
                       response.status == 404 ? "Not found\n" : "Error\n");
    });
}

} // namespace catalogue
