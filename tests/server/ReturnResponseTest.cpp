// SPDX-License-Identifier: Apache-2.0
// Judging an answer by its status and decoding its body by its charset; the
// response record a screen keeps.

#include "server/ApiResponse.h"
#include "server/AppException.h"
#include "server/NetworkApiService.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// One body with its Content-Type and the text it must decode to. The empty text doubles as the
// mark for a refusal, so a row whose right answer is an empty string can't be written with this
// struct.
struct Decoding {
    const char *name;
    const char *contentType;
    QByteArray body;
    QString text; // empty when decoding must fail
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Decoding. Failure messages then show the row's name instead of a dump of the struct's bytes.
void PrintTo(const Decoding &decoding, std::ostream *out)
{
    *out << decoding.name;
}

class DecodeBody : public ::testing::TestWithParam<Decoding> {};

TEST_P(DecodeBody, followsTheCharsetParameter)
{
    const Decoding &c = GetParam();
    if (c.text.isEmpty()) {
        EXPECT_THROW(NetworkApiService::decodeBody(c.body, c.contentType), AnswerFormatException);
        return;
    }
    EXPECT_EQ(NetworkApiService::decodeBody(c.body, c.contentType), c.text);
}

// C3 A9 is one character in UTF-8 and two in Latin-1, so the same body shows which decoder ran:
// U+00E9 from the first, U+00C3 U+00A9 from the second.
const QByteArray eAcuteUtf8("caf\xC3\xA9");
// A charset parameter decides first, in either case, quoted or not, and also after another
// parameter. Without one, JSON types, "+json" included, are read as UTF-8 and everything else as
// Latin-1. An unsupported charset falls back to Latin-1 too, so byte 80 becomes U+0080 and not the
// windows-1252 character. UTF-8 and ASCII are strict: a cut-off sequence, an encoded surrogate (ED
// A0 80) or a high byte under ASCII must throw rather than give replacement characters.
INSTANTIATE_TEST_SUITE_P(
    Charsets, DecodeBody,
    ::testing::Values(
        Decoding{"utf8", "application/json; charset=utf-8", eAcuteUtf8,
                 QStringLiteral("caf\u00E9")},
        Decoding{"quotedUpperCaseUtf8", "application/json;charset=\"UTF-8\"", eAcuteUtf8,
                 QStringLiteral("caf\u00E9")},
        Decoding{"utf8Alias", "application/json; charset=utf8", eAcuteUtf8,
                 QStringLiteral("caf\u00E9")},
        Decoding{"utf8ByteOrderMarkSkipped", "application/json; charset=utf-8", "\xEF\xBB\xBF[]",
                 QStringLiteral("[]")},
        Decoding{"utf8CutOffAtTheEnd", "application/json; charset=utf-8", "caf\xC3", {}},
        Decoding{"utf8Surrogate", "application/json; charset=utf-8", "\xED\xA0\x80", {}},
        Decoding{"asciiPlain", "application/json; charset=US-ASCII", "plain",
                 QStringLiteral("plain")},
        Decoding{"asciiHighByte", "application/json; charset=ascii", eAcuteUtf8, {}},
        Decoding{"latin1", "application/json; charset=iso-8859-1", "caf\xE9",
                 QStringLiteral("caf\u00E9")},
        Decoding{"jsonWithoutCharsetIsUtf8", "application/json", eAcuteUtf8,
                 QStringLiteral("caf\u00E9")},
        Decoding{"jsonWithoutCharsetRefusesLatin1", "Application/JSON", "caf\xE9", {}},
        Decoding{"jsonSuffixWithoutCharsetIsUtf8", "application/problem+json", eAcuteUtf8,
                 QStringLiteral("caf\u00E9")},
        Decoding{"textWithoutCharsetIsLatin1", "text/plain", eAcuteUtf8,
                 QStringLiteral("caf\u00C3\u00A9")},
        Decoding{"noContentTypeIsLatin1", "", "caf\xE9", QStringLiteral("caf\u00E9")},
        Decoding{"unsupportedIsLatin1", "application/json; charset=windows-1252", "\x80",
                 QStringLiteral("\u0080")},
        Decoding{"charsetAfterAnotherParameter", "application/json; boundary=x; charset=utf-8",
                 eAcuteUtf8, QStringLiteral("caf\u00E9")}),
    [](const ::testing::TestParamInfo<Decoding> &row) { return std::string(row.param.name); });

TEST(ReturnResponse, parsesAnyJsonValueOf200And201)
{
    const QByteArray json("application/json; charset=utf-8");
    EXPECT_EQ(NetworkApiService::returnResponse({200, json, R"([{"pidNo":"0832"}])"}),
              QJsonValue(QJsonArray{QJsonObject{{"pidNo", "0832"}}}));
    // A bare scalar counts as a whole answer, and blanks around it don't matter.
    EXPECT_EQ(NetworkApiService::returnResponse({201, json, " 42 "}), QJsonValue(42));
    EXPECT_EQ(NetworkApiService::returnResponse({200, json, R"("text")"}), QJsonValue("text"));
    // The literal null is a value of type Null, which QJsonValue keeps apart from Undefined.
    EXPECT_EQ(NetworkApiService::returnResponse({200, json, "null"}), QJsonValue(QJsonValue::Null));
}

TEST(ReturnResponse, refusesWhatIsNotOneJsonValue)
{
    const QByteArray json("application/json");
    // Some of these become valid once put in brackets: "1,2" would turn into the array [1,2] and
    // an empty body into []. A parser that wraps the body to accept scalars must therefore still
    // check that exactly one value came out.
    for (const QByteArray &body :
         {QByteArray(""), QByteArray("  "), QByteArray("1,2"), QByteArray("[1],[2]"),
          QByteArray("[1"), QByteArray("]["), QByteArray("{\"a\":}")}) {
        EXPECT_THROW(NetworkApiService::returnResponse({200, json, body}), AnswerFormatException)
            << body.constData();
    }
}

TEST(ReturnResponse, mapsStatusesToTheFixedKinds)
{
    const QByteArray text("text/plain; charset=utf-8");
    // Caught by hand because EXPECT_THROW would not give access to the exception's parts.
    try {
        NetworkApiService::returnResponse({404, text, "gone \xE2\x9C\x93"});
        FAIL() << "no exception";
    } catch (const UnauthorisedException &e) {
        EXPECT_EQ(e.prefix(), QStringLiteral("Unauthorised request"));
        EXPECT_EQ(e.message(), QStringLiteral("gone \u2713"));
        // what() is the prefix with the message directly behind it, without a separator, as UTF-8
        // bytes.
        EXPECT_STREQ(e.what(), "Unauthorised requestgone \xE2\x9C\x93");
    }
    // Only 200 and 201 are tested as successes; 202 and 204 belong to the failures. The body "[]"
    // would parse, so a value returned here would mean that the status was passed over.
    for (int status : {202, 204, 301, 304, 403, 418, 502, 503}) {
        try {
            NetworkApiService::returnResponse({status, text, "[]"});
            FAIL() << status << " gave a value";
        } catch (const FetchDataException &e) {
            // The number follows the word "code" without a space: 202 ends in "status code202".
            EXPECT_EQ(
                e.toString(),
                QStringLiteral("Error During Communication: Error accrued while communicating "
                               "with server: with status code") +
                    QString::number(status));
        }
    }
}

TEST(ApiResponse, stringForms)
{
    EXPECT_EQ(statusText(Status::COMPLETED), QStringLiteral("Status.COMPLETED"));
    // An absent message or absent data is written as the word null.
    EXPECT_EQ(ApiResponse<QStringList>::loading().toString(),
              QStringLiteral("Status : Status.LOADING \n Message : null \n Data: null"));
    EXPECT_EQ(ApiResponse<QStringList>::error(QStringLiteral("offline")).toString(),
              QStringLiteral("Status : Status.ERROR \n Message : offline \n Data: null"));
    const auto done = ApiResponse<QStringList>::completed({QStringLiteral("a")});
    EXPECT_EQ(done.status, Status::COMPLETED);
    EXPECT_EQ(done.data, QStringList{QStringLiteral("a")});
}

} // namespace
