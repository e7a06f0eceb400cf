// SPDX-License-Identifier: Apache-2.0
// Picking files and converting office documents: the file chooser is the
// test's, the conversion service a scripted HTTPS server on loopback (and,
// where LibreOffice is installed, the project's own ovrinta-convert).

#include "documents/FilePickerProvider.h"
#include "documents/DocumentConversion.h"
#include "documents/DocumentErrorTexts.h"
#include "documents/DocumentFiles.h"
#include "documents/FileSelectionCard.h"
#include "documents/PdfSelectFromFile.h"
#include "elements/image/ImageTakeProvider.h"
#include "label/model/LabelModel.h"
#include "server/AppUrl.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "support/FullDisk.h"
#include "support/ScriptedHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Drives file picking and document conversion end to end, then checks which path was opened, which
// error was reported and what is left on disk. A typical test queues answers in script_, sets
// nextPick_, calls pdfPickFile() or clicks the page's button, and spins the event loop until
// isConverting() turns false. The upload handler records the request in script_, and the openers
// set in initTestCase() record paths where a screen would otherwise open. Routes, server address
// and certificate have to be set up before the first conversion. The chooser, openers and limits
// are static, so a test that replaces one puts it back before the next test runs.
const QByteArray kPreviousPdf = "%PDF-1.4 the previous document\n%%EOF\n";
const QByteArray kFirstPdf = "%PDF-1.4 first converted document\n%%EOF\n";
const QByteArray kSecondPdf = "%PDF-1.4 second converted document\n%%EOF\n";

// What the scripted service received and answers.
struct Script {
    // Guards the fields below: the upload handler changes them on a server thread while the test's
    // thread queues answers and reads the results.
    std::mutex lock;
    // Taken from the front, one for each upload. Once the list is empty the handler answers 500
    // with "unscripted", so an upload nobody expected shows up as a refused conversion.
    QList<QPair<int, QByteArray>> answers; // status and body, one per upload; %BASE% replaced
    // Counts uploads since init(), which sets it back to zero. The fields below it are overwritten
    // by each upload instead, so they describe the latest one.
    int uploads = 0;
    int parts = 0;
    std::string field, fileName, contentType, content;
};

// Gives empty bytes for a file that cannot be opened. The callers compare with non-empty contents
// or look for a PDF header, so a missing file fails their checks as an empty one would.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. The QFile closes on return, so the bytes are out of its buffer
// before the caller hands the path on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

// QTest finds the private slots by name: initTestCase() runs once, init() before every test
// function and every data row, and a slot ending in _data fills the table its namesake is run
// through.
class FilePickerProviderTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Moves Qt's standard writable locations to test directories, so that what is resolved
        // through them does not land among the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(documents_.isValid());
        // The routes are in place before the server starts, so no request can arrive while the
        // table is still being filled.
        installRoutes();
        QVERIFY(server_.start());
        // Keeps what follows the last colon: an address ending in ":40123" gives "40123". The port
        // is known only once the server runs, hence after start().
        const QString port = server_.url({}).section(QLatin1Char(':'), -1);
        qputenv("OVRINTA_CONVERSION_HOST", "127.0.0.1:" + port.toUtf8());
        // Names the same certificate that server_ is built with, so that the HTTPS client can
        // verify the loopback server.
        qputenv("OVRINTA_CA_CERTS", testCertificate("trusted").toUtf8());
        useTestChooser();
        // The openers are static and serve every provider made later. They only note the path, so
        // a test can compare it without a real image or PDF screen.
        FilePickerProvider::setImageScreenOpener(
            [this](QWidget *, const QString &path) { openedImages_ << path; });
        FilePickerProvider::setPdfScreenOpener(
            [this](QWidget *, const QString &path) { openedPdfs_ << path; });
    }

    // Clearing the answers matters after a row that failed early: its unused answer would
    // otherwise be served to the next upload.
    void init()
    {
        openedImages_.clear();
        openedPdfs_.clear();
        std::lock_guard guard(script_.lock);
        script_.answers.clear();
        script_.uploads = 0;
    }

    void picking_data()
    {
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("pick"); // empty: the user cancels
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("pdfs");
        QTest::newRow("cancel") << true << "" << QStringList() << QStringList();
        QTest::newRow("picture, capitals")
            << true << "/photos/Beach.JPG" << QStringList{"/photos/Beach.JPG"} << QStringList();
        // The test's chooser hands over whatever it is told to, regardless of the extensions
        // offered. The provider therefore has to turn down the .gif itself, and nothing is opened.
        QTest::newRow("picture of another kind")
            << true << "/photos/scan.gif" << QStringList() << QStringList();
        // The capital extension still counts as PDF, and the path reaches the opener unchanged.
        // That no upload happened is checked at the end of picking().
        QTest::newRow("PDF opens without conversion")
            << false << "/docs/Report.PDF" << QStringList() << QStringList{"/docs/Report.PDF"};
        QTest::newRow("document cancel") << false << "" << QStringList() << QStringList();
    }
    void picking()
    {
        QFETCH(bool, image);
        QFETCH(QString, pick);
        // An empty cell becomes nullopt, which is how a chooser reports a cancelled dialog.
        nextPick_ = pick.isEmpty() ? std::nullopt : std::optional(pick);
        QWidget screen;
        FilePickerProvider provider;
        QSignalSpy notified(&provider, &ObservableState::changed);
        if (image)
            provider.imagePickFile(&screen);
        else
            provider.pdfPickFile(&screen);
        // The test's chooser answers before imagePickFile() or pdfPickFile() returns, so offered_
        // and the opened lists can be checked without waiting.
        QCOMPARE(offered_, image ? FilePickerProvider::imageExtensions
                                 : FilePickerProvider::documentExtensions);
        QTEST(openedImages_, "images");
        QTEST(openedPdfs_, "pdfs");
        QVERIFY(!provider.isConverting());
        // One notification is expected for each row, including a cancelled pick and a picture of a
        // kind that is not taken.
        QCOMPARE(notified.size(), 1);
        QCOMPARE(script_.uploads, 0);
    }

    // The program's own choosers open in the user's Pictures folder (for
    // pictures) or Documents folder, then wherever the last file was chosen.
    void choosersOpenInPicturesOrDocumentsThenWhereTheLastFileWas()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Kept for the end of the test: HOME belongs to the whole process, and the temporary
        // folder disappears with this function.
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // Points to a configuration folder that does not exist, so no user-dirs.dirs of the real
        // user can name other places for Pictures and Documents.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        for (const char *folder : {"Pictures", "Documents", "labels"})
            QVERIFY(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        const QString chosen = home.filePath(QStringLiteral("labels/shelf.png"));
        writeFile(chosen, QByteArray("not looked at"));
        // With an empty function the provider falls back to its own QFileDialog, which is what
        // this test looks at.
        FilePickerProvider::setFileChooser({});
        QWidget window;
        window.show();
        FilePickerProvider picker;
        LabelModel model;
        ImageTakeProvider images(model);
        // Looks for the dialog right after opening it, as a child of the window. Without one the
        // folder comes back empty, so the caller's comparison fails before closed() would use the
        // null pointer.
        const auto openedIn = [&window](const std::function<void()> &open) {
            open();
            QFileDialog *dialog = window.findChild<QFileDialog *>();
            const QString folder = dialog ? dialog->directory().absolutePath() : QString();
            return std::pair(dialog, folder);
        };
        // Waits until the dialog is gone from the window as well as rejected, since openedIn()
        // would otherwise find the old dialog again in place of the new one.
        const auto closed = [&window](QFileDialog *dialog) {
            dialog->reject();
            return QTest::qWaitFor([&window] { return !window.findChild<QFileDialog *>(); });
        };

        auto [first, folder] = openedIn([&] { picker.imagePickFile(&window); });
        QCOMPARE(folder, home.filePath(QStringLiteral("Pictures")));
        QVERIFY(closed(first));
        // The picture dialog before this was cancelled, so no folder is remembered yet and
        // documents start in their own default.
        std::tie(first, folder) = openedIn([&] { picker.pdfPickFile(&window); });
        QCOMPARE(folder, home.filePath(QStringLiteral("Documents")));
        QVERIFY(closed(first));

        std::tie(first, folder) = openedIn([&] { picker.imagePickFile(&window); });
        first->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class compiles and, being virtual, still runs QFileDialog's version, which reports the
        // selected file.
        static_cast<QDialog *>(first)->accept(); // QFileDialog's own accept()
        QCOMPARE(openedImages_, QStringList{chosen});
        QTRY_VERIFY(!window.findChild<QFileDialog *>());
        // The remembered folder is shared: a picture chosen through FilePickerProvider also
        // decides where the document chooser and ImageTakeProvider's chooser open.
        for (const std::function<void()> &open : std::initializer_list<std::function<void()>>{
                 [&] { picker.pdfPickFile(&window); },
                 [&] { images.generateImageCode(&window); }}) {
            std::tie(first, folder) = openedIn(open);
            QCOMPARE(folder, home.filePath(QStringLiteral("labels")));
            QVERIFY(closed(first));
        }

        // That folder gone, the choosers start over.
        QVERIFY(QDir(home.filePath(QStringLiteral("labels"))).removeRecursively());
        std::tie(first, folder) = openedIn([&] { picker.imagePickFile(&window); });
        QCOMPARE(folder, home.filePath(QStringLiteral("Pictures")));
        QVERIFY(closed(first));

        qputenv("HOME", realHome);
        qunsetenv("XDG_CONFIG_HOME");
        // The chooser is static, so the scripted one has to be put back or later tests would open
        // real dialogs.
        useTestChooser();
    }

    void conversion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("converted");
        QTest::addColumn<int>("failure"); // -1: no toast, else the kind shown
        using Kind = ConversionError::Kind;
        // The key really is "link: ", with the colon and the blank inside the quotes. A later row
        // shows that a plain "link" key counts as no link at all.
        QTest::newRow("converted")
            << 200 << QByteArray("{\"link: \": \"%BASE%/files/first.pdf\"}") << true << -1;
        QTest::newRow("server error 500")
            << 500 << QByteArray("broken") << false << int(Kind::UploadRejected);
        QTest::newRow("key without colon and blank")
            << 200 << QByteArray("{\"link\": \"%BASE%/files/first.pdf\"}") << false
            << int(Kind::NoLink);
        QTest::newRow("null link")
            << 200 << QByteArray("{\"link: \": null}") << false << int(Kind::NoLink);
        // An answer that cannot be parsed is BadAnswer, while well-formed JSON without a usable
        // link is NoLink.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << int(Kind::BadAnswer);
        QTest::newRow("file: link") << 200 << QByteArray("{\"link: \": \"file:///etc/passwd\"}")
                                    << false << int(Kind::LinkNotHttps);
        // This address also differs from the service in its port, yet LinkNotHttps is expected:
        // the scheme is judged before host and port.
        QTest::newRow("http: link")
            << 200 << QByteArray("{\"link: \": \"http://127.0.0.1:1/files/first.pdf\"}") << false
            << int(Kind::LinkNotHttps);
        QTest::newRow("data: link")
            << 200 << QByteArray("{\"link: \": \"data:application/pdf;base64,JVBERi0=\"}") << false
            << int(Kind::LinkNotHttps);
        QTest::newRow("link to another server")
            << 200 << QByteArray("{\"link: \": \"https://127.0.0.2/files/first.pdf\"}") << false
            << int(Kind::LinkElsewhere);
        QTest::newRow("link to another port")
            << 200 << QByteArray("{\"link: \": \"https://127.0.0.1:1/files/first.pdf\"}") << false
            << int(Kind::LinkElsewhere);
        // Half a million characters in the link give the length checks in conversion() something
        // to catch, as the error quotes the address it refuses.
        QTest::newRow("huge link")
            << 200 << "{\"link: \": \"ftp://" + QByteArray(500000, 'a') + "\"}" << false
            << int(Kind::LinkNotHttps);
        QTest::newRow("download cut short")
            << 200 << QByteArray("{\"link: \": \"%BASE%/files/short.pdf\"}") << false
            << int(Kind::DownloadIncomplete);
        // The download itself succeeds here. The page is refused because its content is not a PDF.
        QTest::newRow("download is no PDF")
            << 200 << QByteArray("{\"link: \": \"%BASE%/files/page.html\"}") << false
            << int(Kind::NotPdf);
    }
    void conversion()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, converted);
        QFETCH(int, failure);
        {
            std::lock_guard guard(script_.lock);
            script_.answers = {{status, answer}};
        }
        const QString myFile = document_files::convertedDocumentPath();
        // An earlier document is put at the destination so that a failed row can prove it was left
        // alone and a successful one that it was replaced.
        writeFile(myFile, kPreviousPdf);
        const QString document =
            documentFile(QStringLiteral("Quarterly Report.DOCX"), "docx bytes");
        FilePickerProvider provider;
        std::vector<ConversionError> failures;
        connect(&provider, &FilePickerProvider::conversionFailed,
                [&failures](const ConversionError &error) { failures.push_back(error); });
        QWidget screen;
        nextPick_ = document;
        provider.pdfPickFile(&screen);
        // The upload runs in the background: pdfPickFile() has returned with the conversion under
        // way, and its end can arrive only while the wait below runs the event loop.
        QVERIFY(provider.isConverting());
        QVERIFY(QTest::qWaitFor([&] { return !provider.isConverting(); }, 20000));

        {
            std::lock_guard guard(script_.lock);
            // These checks hold for the failing rows too, because each row's fault lies in the
            // answer or the download, after a complete upload.
            QCOMPARE(script_.uploads, 1);
            QCOMPARE(script_.parts, 1);
            QCOMPARE(script_.field, std::string("file"));
            QCOMPARE(script_.fileName, std::string("Quarterly Report.DOCX"));
            // The type sent is the generic one even for a .DOCX name; the service has only the
            // file name to tell the kind by.
            QCOMPARE(script_.contentType, std::string("application/octet-stream"));
            QCOMPARE(script_.content, std::string("docx bytes"));
        }
        QCOMPARE(openedPdfs_, converted ? QStringList{myFile} : QStringList());
        QCOMPARE(readFile(myFile), converted ? kFirstPdf : kPreviousPdf);
        // A failure of -1 stands for none, so the list must be empty; any other value asks for
        // exactly one report.
        QCOMPARE(failures.size(), size_t(failure < 0 ? 0 : 1));
        if (failure >= 0) {
            QCOMPARE(int(failures.front().kind()), failure);
            // A link of any length is shortened in what is logged and shown.
            QVERIFY(std::strlen(failures.front().what()) < 400);
            QVERIFY(conversionErrorText(failures.front()).size() < 400);
        }
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(document_files::directory())
                     .entryList(QDir::Files | QDir::Hidden)
                     .filter(QStringLiteral("myFile"))
                     .size(),
                 1);
    }

    // The download's cap and deadline: either ends the conversion and leaves
    // the previous document in place.
    void downloadLimits_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("failure");
        // first.pdf is 40 bytes long, against the cap of 10 set below.
        QTest::newRow("over the size cap")
            << QByteArray("/files/first.pdf") << int(ConversionError::Kind::DownloadTooLarge);
        // slow.pdf sends 5 bytes, which stays under the cap of 10, and then pauses for two
        // seconds, well past the deadline of 300 milliseconds. Only the deadline can end this row.
        QTest::newRow("past the deadline")
            << QByteArray("/files/slow.pdf") << int(ConversionError::Kind::TimedOut);
    }
    void downloadLimits()
    {
        QFETCH(QByteArray, path);
        {
            std::lock_guard guard(script_.lock);
            script_.answers = {{200, "{\"link: \": \"%BASE%" + path + "\"}"}};
        }
        document_conversion::Limits limits;
        limits.maxPdfBytes = 10;
        limits.downloadDeadline = std::chrono::milliseconds(300);
        FilePickerProvider::setConversionLimits(limits);
        const QString myFile = document_files::convertedDocumentPath();
        writeFile(myFile, kPreviousPdf);
        FilePickerProvider provider;
        std::vector<ConversionError> failures;
        connect(&provider, &FilePickerProvider::conversionFailed,
                [&failures](const ConversionError &error) { failures.push_back(error); });
        QWidget screen;
        nextPick_ = documentFile(QStringLiteral("limits.docx"), "bytes");
        provider.pdfPickFile(&screen);
        const bool ended = QTest::qWaitFor([&] { return !provider.isConverting(); }, 20000);
        // The limits are static, so they go back to the defaults before the first check: a failing
        // QVERIFY returns at once and would leave the tiny cap to the tests that follow.
        FilePickerProvider::setConversionLimits({});
        QVERIFY(ended);
        QCOMPARE(failures.size(), size_t(1));
        QTEST(int(failures.front().kind()), "failure");
        QCOMPARE(readFile(myFile), kPreviousPdf);
        QCOMPARE(openedPdfs_, QStringList());
    }

    // The converted document cannot be written (a full disk): the previous
    // one stays whole and the toast says what failed.
    void aFullDiskIsToldAndKeepsThePreviousDocument()
    {
        FullDisk disk;
        if (!disk.usable())
            QSKIP("mounting a small file system needs root");
        {
            std::lock_guard guard(script_.lock);
            script_.answers = {{200, "{\"link: \": \"%BASE%/files/big.pdf\"}"}};
        }
        const QString destination = disk.filePath(QStringLiteral("myFile.pdf"));
        // Written before the disk is filled, while there is still room for it.
        writeFile(destination, kPreviousPdf);
        disk.fill();
        // Calls convert() directly because the destination has to lie on the small disk, whereas
        // the provider writes to its own fixed path.
        QFuture<QString> converted =
            document_conversion::convert(documentFile(QStringLiteral("full.docx"), "bytes"),
                                         AppUrl::conversionUploadUrl(), destination);
        QVERIFY(QTest::qWaitFor([&] { return converted.isFinished(); }, 20000));
        try {
            // A finished QFuture rethrows the exception stored in it here, on the test's thread.
            // Reaching the next line means that none was stored.
            converted.waitForFinished();
            QFAIL("the conversion reported success on a full disk");
        } catch (const ConversionError &error) {
            QCOMPARE(error.kind(), ConversionError::Kind::WriteFailed);
            QVERIFY2(conversionErrorText(error).contains(QStringLiteral("No space left on device")),
                     qPrintable(conversionErrorText(error)));
        }
        QCOMPARE(readFile(destination), kPreviousPdf);
        // Two visible files are expected, so a part-written download left next to myFile.pdf would
        // make it three.
        QCOMPARE(QDir(QFileInfo(destination).path()).entryList(QDir::Files).size(), 2);
    }

    void twoConversionsInARowKeepTheSecond()
    {
        {
            std::lock_guard guard(script_.lock);
            // Answers are used in order: one.doc gets first.pdf and two.xls gets second.pdf. Both
            // land on the same path, so the second must replace the first.
            script_.answers = {{200, "{\"link: \": \"%BASE%/files/first.pdf\"}"},
                               {200, "{\"link: \": \"%BASE%/files/second.pdf\"}"}};
        }
        FilePickerProvider provider;
        QWidget screen;
        for (const char *name : {"one.doc", "two.xls"}) {
            nextPick_ = documentFile(QString::fromLatin1(name), "bytes");
            provider.pdfPickFile(&screen);
            // Each conversion is waited for before the next pick, so the two never overlap.
            QVERIFY(QTest::qWaitFor([&] { return !provider.isConverting(); }, 20000));
        }
        QCOMPARE(openedPdfs_.size(), 2);
        QCOMPARE(readFile(document_files::convertedDocumentPath()), kSecondPdf);
    }

    void unreadableDocumentIsReported()
    {
        FilePickerProvider provider;
        std::vector<ConversionError> failures;
        connect(&provider, &FilePickerProvider::conversionFailed,
                [&failures](const ConversionError &error) { failures.push_back(error); });
        QWidget screen;
        // The file is never created. Reading it fails before anything is sent, hence the upload
        // count of zero below, and the error carries the file problem as its cause.
        nextPick_ = documents_.filePath(QStringLiteral("missing.docx"));
        provider.pdfPickFile(&screen);
        QVERIFY(QTest::qWaitFor([&] { return !provider.isConverting(); }, 20000));
        QCOMPARE(failures.size(), size_t(1));
        const ConversionError &error = failures.front();
        QCOMPARE(error.kind(), ConversionError::Kind::File);
        QCOMPARE(error.file().error, UserFileError::NotFound);
        QCOMPARE(script_.uploads, 0);
    }

    // The document page shows the converting animation while the service
    // works, then its card again, with a toast naming the failure.
    void documentPageFollowsTheConversion()
    {
        {
            std::lock_guard guard(script_.lock);
            script_.answers = {{200, "{\"link: \": \"http://127.0.0.1:1/a.pdf\"}"}};
        }
        QMainWindow window;
        // setCentralWidget() hands the page to the window, which deletes it.
        auto *page = new PdfSelectFromFile;
        window.setCentralWidget(page);
        window.show();
        nextPick_ = documentFile(QStringLiteral("Budget.xlsx"), "bytes");
        // The click goes through the test's chooser and starts the conversion before it returns,
        // so the animation can be checked on the next line.
        QTest::mouseClick(page->card()->button(), Qt::LeftButton);
        QVERIFY(page->isShowingAnimation());
        QVERIFY(QTest::qWaitFor([&] { return !page->provider().isConverting(); }, 20000));
        QVERIFY(!page->isShowingAnimation());
        const QList<ToastEntry *> toasts = window.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0]->title(),
                 QStringLiteral("Error occurred while converting DOCX to PDF: the service gave an "
                                "address that is not https"));
        // The reason is part of the title, and the message stays empty.
        QCOMPARE(toasts[0]->message(), QString());
    }

    // The service's refusals are told, with their reason, in the language
    // in force.
    void refusalsAreToldWithTheirReason_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        const QString en = QStringLiteral("Error occurred while converting DOCX to PDF: ");
        const QString zh = QStringLiteral("将DOCX转换为PDF时出错: ");
        QTest::newRow("busy") << 503 << "en"
                              << en +
                                     "the conversion service is busy or not ready; try again later";
        QTest::newRow("busy, Chinese") << 503 << "zh" << zh + "转换服务繁忙或未就绪，请稍后再试";
        QTest::newRow("too large")
            << 413 << "en" << en + "the document is too large for the conversion service";
        QTest::newRow("too large, Chinese") << 413 << "zh" << zh + "文档太大，转换服务无法接收";
        QTest::newRow("unsupported type")
            << 415 << "en" << en + "the conversion service does not take this kind of document";
        QTest::newRow("conversion failed")
            << 422 << "en" << en + "the conversion service could not convert this document";
        QTest::newRow("conversion failed, Chinese") << 422 << "zh" << zh + "转换服务无法转换此文档";
        QTest::newRow("over the service's time limit")
            << 504 << "en" << en + "the conversion took longer than the service allows";
        // A status without a text of its own falls back to a general sentence that includes the
        // number.
        QTest::newRow("any other status")
            << 500 << "en" << en + "the conversion service refused it (status 500)";
    }
    void refusalsAreToldWithTheirReason()
    {
        QFETCH(int, status);
        QFETCH(QString, language);
        {
            std::lock_guard guard(script_.lock);
            script_.answers = {{status, "{\"error\": \"refused\"}"}};
        }
        Providers::languageProvider().changeLocale(language);
        QMainWindow window;
        auto *page = new PdfSelectFromFile;
        window.setCentralWidget(page);
        window.show();
        nextPick_ = documentFile(QStringLiteral("Budget.xlsx"), "bytes");
        QTest::mouseClick(page->card()->button(), Qt::LeftButton);
        const bool ended = QTest::qWaitFor([&] { return !page->provider().isConverting(); }, 20000);
        // English is restored before any check, since a failing one would leave the language
        // changed for later tests. The toast already on screen is expected to keep the language it
        // was made in, so the Chinese rows still compare with Chinese titles.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        QVERIFY(ended);
        QVERIFY(!page->isShowingAnimation());
        QCOMPARE(openedPdfs_, QStringList());
        const QList<ToastEntry *> toasts = window.findChildren<ToastEntry *>();
        QCOMPARE(toasts.size(), 1);
        QTEST(toasts[0]->title(), "title");
    }

    // The project's own service: without LibreOffice it refuses (503), with
    // it a DOCX becomes the PDF that opens.
    void projectServiceConverts_data()
    {
        QTest::addColumn<bool>("withOffice");
        QTest::newRow("without LibreOffice") << false;
        QTest::newRow("with LibreOffice") << true;
    }
    void projectServiceConverts()
    {
        QFETCH(bool, withOffice);
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (withOffice && soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed: install libreoffice-writer-nogui "
                  "to test conversions through ovrinta-convert");
        QProcess service;
        // The service's error output goes straight to the test's own, which leaves standard output
        // for the line with the address that is read below.
        service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString certificate = QStringLiteral(TEST_CERTS_DIR "/trusted");
        // Port 0 lets the system pick a free port, and the service prints the address it got. In
        // the row without LibreOffice it is given a path where no soffice exists, which makes it
        // answer 503.
        service.start(QStringLiteral(CONVERT_PROGRAM),
                      {QStringLiteral("--cert"), certificate + QStringLiteral(".pem"),
                       QStringLiteral("--key"), certificate + QStringLiteral(".key"),
                       QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--soffice"),
                       withOffice ? soffice : QStringLiteral("/nonexistent/soffice"),
                       QStringLiteral("--time-limit"), QStringLiteral("280")});
        QVERIFY(service.waitForStarted() && service.waitForReadyRead(10000));
        const auto listening = QRegularExpression(QStringLiteral("https://127\\.0\\.0\\.1:(\\d+)/"))
                                   .match(QString::fromUtf8(service.readLine()));
        QVERIFY(listening.hasMatch());
        const QByteArray previousHost = qgetenv("OVRINTA_CONVERSION_HOST");
        // Takes effect for the next conversion, although the scripted server's address was in
        // place before. The old value is put back as soon as the conversion ends.
        qputenv("OVRINTA_CONVERSION_HOST", "127.0.0.1:" + listening.captured(1).toUtf8());

        const QString myFile = document_files::convertedDocumentPath();
        writeFile(myFile, kPreviousPdf);
        const QString document = documentFile(
            QStringLiteral("Letter.DOCX"), readFile(QStringLiteral(TEST_DATA_DIR "/letter.docx")));
        FilePickerProvider provider;
        std::vector<ConversionError> failures;
        connect(&provider, &FilePickerProvider::conversionFailed,
                [&failures](const ConversionError &error) { failures.push_back(error); });
        QWidget screen;
        nextPick_ = document;
        provider.pdfPickFile(&screen);
        // Allows 300 seconds where the scripted tests allow 20, because LibreOffice really runs
        // here.
        const bool ended = QTest::qWaitFor([&] { return !provider.isConverting(); }, 300000);
        // The address is restored and the service stopped before the result is checked, so a
        // failing check leaves later tests talking to the scripted server.
        qputenv("OVRINTA_CONVERSION_HOST", previousHost);
        service.terminate();
        service.waitForFinished(10000);
        QVERIFY(ended);
        if (!withOffice) {
            // 503: no soffice; the card comes back with the reason.
            QCOMPARE(failures.size(), size_t(1));
            QCOMPARE(failures.front().kind(), ConversionError::Kind::UploadRejected);
            QCOMPARE(failures.front().status(), 503);
            QCOMPARE(openedPdfs_, QStringList());
            QCOMPARE(readFile(myFile), kPreviousPdf);
            return;
        }
        QCOMPARE(failures.size(), size_t(0));
        QCOMPARE(openedPdfs_, QStringList{myFile});
        const QByteArray pdf = readFile(myFile);
        // The exact bytes depend on LibreOffice, so only the PDF header and a plausible size are
        // checked.
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.size() > 1000);
    }

  private:
    // The test's own chooser: offers what it is given to pick.
    void useTestChooser()
    {
        // Notes the extensions offered and answers within the same call, so no dialog or event
        // loop is involved in a pick.
        FilePickerProvider::setFileChooser(
            [this](QWidget *, const QStringList &extensions,
                   std::function<void(const std::optional<QString> &)> chosen) {
                offered_ = extensions;
                chosen(nextPick_);
            });
    }

    // Writes into the temporary folder that lasts as long as the test object. A name used twice,
    // such as Budget.xlsx, is simply overwritten.
    QString documentFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = documents_.filePath(name);
        writeFile(path, bytes);
        return path;
    }

    void installRoutes()
    {
        auto &routes = server_.routes();
        routes.Post("/ToPDF-API-dev/pdf/upload",
                    [this](const httplib::Request &request, httplib::Response &response) {
                        // Held for the whole handler, so a test that takes the lock sees an upload
                        // recorded completely or not at all.
                        std::lock_guard guard(script_.lock);
                        ++script_.uploads;
                        script_.parts = int(request.files.size());
                        // A request without a part named "file" yields an empty value here, which
                        // the field check in conversion() then reports.
                        const auto file = request.get_file_value("file");
                        script_.field = file.name;
                        script_.fileName = file.filename;
                        script_.contentType = file.content_type;
                        script_.content = file.content;
                        const auto answer = script_.answers.isEmpty()
                                                ? QPair<int, QByteArray>{500, "unscripted"}
                                                : script_.answers.takeFirst();
                        QByteArray body = answer.second;
                        // Filled in for each request, because the port is not known when the
                        // answers are written. "%BASE%/files/first.pdf" becomes a link to this
                        // very server.
                        body.replace("%BASE%", server_.url({}).toUtf8());
                        response.status = answer.first;
                        response.set_content(body.toStdString(), "application/json");
                    });
        const auto serve = [&routes](const char *path, QByteArray body, const char *type) {
            // Body and type are captured by value because the handler runs long after serve() has
            // returned.
            routes.Get(path, [body, type](const httplib::Request &, httplib::Response &response) {
                response.set_content(body.toStdString(), type);
            });
        };
        serve("/files/first.pdf", kFirstPdf, "application/pdf");
        serve("/files/second.pdf", kSecondPdf, "application/pdf");
        serve("/files/page.html", "<html>not a PDF</html>", "text/html");
        // About one megabyte behind a valid PDF header, so that only writing it to the full disk
        // can fail.
        serve("/files/big.pdf", "%PDF-" + QByteArray(1 << 20, 'p'), "application/pdf");
        // Sends a few bytes, then nothing for two seconds.
        routes.Get("/files/slow.pdf", [](const httplib::Request &, httplib::Response &response) {
            // Chunked sending announces no length, so the client cannot tell from the headers how
            // much is still to come. The first call has offset 0 and sends 5 bytes; the second
            // sleeps and then ends the body.
            response.set_chunked_content_provider(
                "application/pdf", [](size_t offset, httplib::DataSink &sink) {
                    if (offset == 0) {
                        sink.write("%PDF-", 5);
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::seconds(2));
                    sink.done();
                    return true;
                });
        });
        // Promises 10000 bytes, sends a PDF's first 100 and hangs up.
        routes.Get("/files/short.pdf", [](const httplib::Request &, httplib::Response &response) {
            response.set_content_provider(
                10000, "application/pdf", [](size_t offset, size_t, httplib::DataSink &sink) {
                    // The second call comes with offset 100, and returning false breaks off the
                    // response with 9900 bytes still owed.
                    if (offset > 0)
                        return false;
                    // Nine characters of header and 91 of filling make 100 bytes. The start is a
                    // proper PDF start, so the missing length is what gives the download away.
                    const std::string start = "%PDF-1.4 " + std::string(91, 'x');
                    sink.write(start.data(), start.size());
                    return true;
                });
        });
    }

    AppStateRegistry registry_;
    QTemporaryDir documents_;
    ScriptedHttpsServer server_{"trusted"};
    Script script_;
    // What the test's chooser answers, with nullopt for a cancelled dialog. init() does not reset
    // it, so each test that picks through that chooser sets it first.
    std::optional<QString> nextPick_;
    QStringList offered_;
    QStringList openedImages_;
    QStringList openedPdfs_;
};

// Provides main() with an application object for the widgets. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FilePickerProviderTest)
#include "FilePickerProviderTest.moc"
