// SPDX-License-Identifier: Apache-2.0
// The template and label-file commands: the label is loaded into a label
// model of its own and drawn by the label screen's drawing function.
#include "TemplateCommands.h"
#include "CliError.h"
#include "Commands.h"
#include "PicturePrinting.h"
#include "TerminalText.h"

#include "composition/ElementKindRegistration.h"
#include "elements/barcode/BarcodeFormatMessage.h"
#include "elements/barcode/BarcodePrintCheck.h"
#include "elements/image/ElementPictures.h"
#include "elements/qrcode/QrcodePrintCheck.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "printer_bridge/PictureFile.h"
#include "printer_bridge/PrintGeometry.h"
#include "printer_bridge/PrintRaster.h"
#include "records/ElementRecords.h"
#include "records/LabelFile.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/UserFile.h"
#include "shell/WholeFileWrite.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>
#include <utility>

namespace {

// Lists, draws, prints, exports and imports labels that come from the template database or from a
// label file. Both sources become a LabelFile, which render() turns into one picture; that picture
// is written as PNG, handed to the printing function or kept as a thumbnail. Helpers report
// failure by throwing CliError, and guarded() turns a DatabaseError into one as well.
// templateCommand() finds a command by name, while drawsLabels() says beforehand which names need
// a GUI application, so the two lists of names have to agree.
std::string text(const QString &value)
{
    return terminalSafe(value).toStdString();
}

// The template database of the application, with a word on standard error
// when a damaged file had to be kept aside.
class Templates {
  public:
    explicit Templates(
        TemplateDatabaseHelper::OpeningCheck check = TemplateDatabaseHelper::OpeningCheck::Quick)
        : database_(TemplateDatabaseHelper::defaultFilePath(), check), store_(database_)
    {
    }
    // The word comes at the end of the command, after its own output. When the command throws,
    // unwinding still runs this before main() prints the error.
    ~Templates()
    {
        if (const std::optional<QString> kept = database_.takeKeptAsideFile())
            QTextStream(stderr) << "ovrinta-cli: the template database was damaged; it was kept as "
                                << terminalSafe(*kept) << " and a new one was started\n";
    }
    TemplateDatabaseHelper &database() { return database_; }
    LocalDataBaseSave &store() { return store_; }

  private:
    // Declared before store_, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the database is there for the whole life of the store.
    TemplateDatabaseHelper database_;
    LocalDataBaseSave store_;
};

// One template by its id or, failing that, its name.
MainContainerModelClass findTemplate(LocalDataBaseSave &store, const QString &idOrName)
{
    bool isNumber = false;
    const int id = idOrName.toInt(&isNumber);
    // An id wins over a name. With "12", the template of id 12 is taken if there is one; otherwise
    // a template named "12" is looked for. Text such as "12a", or a number too large for an int,
    // leaves isNumber false and is tried as a name only.
    if (isNumber) {
        if (const auto label = store.getMainContainerById(id))
            return *label;
    }
    if (const std::optional<int> named = store.mainContainerIdNamed(idOrName)) {
        if (const auto label = store.getMainContainerById(*named))
            return *label;
    }
    throw CliError(CliError::Failure, "there is no template \"" + text(idOrName) +
                                          "\" (see \"ovrinta-cli templates\")");
}

LabelFile templateFile(LocalDataBaseSave &store, const QString &idOrName)
{
    LabelFile file;
    file.label = findTemplate(store, idOrName);
    // The dereference relies on a label read from the database carrying its id.
    const WidgetContainerRows rows = store.retrieveAllWidgetContainers(*file.label.id);
    // One unreadable element refuses the whole template, so a label with parts left out is not
    // printed or exported as if it were complete.
    if (rows.error)
        throw CliError(CliError::Failure, "the template \"" + text(file.label.containerName) +
                                              "\" cannot be read whole: " + text(*rows.error));
    file.widgets = rows.records;
    return file;
}

// The caller chooses how long the pictures of the file live: rendering and printing pass a
// temporary folder, import passes the picture folder of the database. The folder has to exist
// until the label has been drawn.
LabelFile readLabel(const QString &path, const QString &pictureDirectory)
{
    const UserFileContent content = readUserFile(path, kMaxLabelFileBytes);
    if (!content.ok())
        throw CliError(CliError::Failure, text(userFileErrorMessage(path, content)));
    QString error;
    // Comes back empty when the bytes are not a label file, with the reason in `error`.
    std::optional<LabelFile> file = readLabelFile(content.bytes, pictureDirectory, error);
    if (!file)
        throw CliError(CliError::Failure, "cannot read " + text(path) + ": " + text(error));
    return *file;
}

// What a label with a barcode its symbology refuses is drawn for: printing
// and pictures of the print stop; a thumbnail shows why in its place.
enum class RefusedBarcode { Stops, ShowsWhy };

// A picture that cannot be drawn leaves its box empty, as on the label
// screen; the command line says which.
void warnAboutPicturesNotDrawn(const LabelModel &model)
{
    QTextStream err(stderr);
    for (qsizetype i = 0; i < model.image.size(); ++i) {
        const QString &path = model.image.imageCodes[i];
        // The placeholder path is passed over without a warning. Loading the other pictures here
        // is only a test; the result is dropped and the label is still drawn.
        if (path != kImagePlaceholderPath && elementPictureFromFile(path).isNull())
            err << "ovrinta-cli: the picture " << terminalSafe(path)
                << " cannot be drawn; its box stays empty\n";
    }
    for (qsizetype i = 0; i < model.emoji.size(); ++i) {
        // Icons have no path to name, so they are counted from 1: the entry at index 0 is reported
        // as icon 1.
        if (elementPictureFromBytes(model.emoji.selectedEmojis[i]).isNull())
            err << "ovrinta-cli: the picture of icon " << i + 1
                << " cannot be drawn; its box stays empty\n";
    }
}

// A label file may describe a label of up to 10 m a side; the print road
// prints at most 100 x 135 mm. A larger label is refused before it is drawn:
// at 8 dots per mm a label of metres takes gigabytes.
bool printableSize(const LabelFile &file)
{
    // Both limits are inclusive, and each side is held against its own limit without turning the
    // label: 100 x 135 mm passes, 135 x 100 mm does not.
    return file.label.containerWidth <= print_geometry::kLabelMaxWidth.value &&
           file.label.containerHeight <= print_geometry::kLabelMaxHeight.value;
}

// A symbol too small to scan prints all the same (the label screen asks
// first); the command line says which.
void warnAboutSymbolsTooSmallToScan(const LabelModel &model, double dotsPerUnit)
{
    const DTexts texts(LanguageProvider::english);
    QTextStream err(stderr);
    // Barcodes are listed first, then QR codes. The lines are warnings only and do not change the
    // exit code.
    for (const QString &line : barcodesTooSmallToScan(model, texts, dotsPerUnit) +
                                   qrCodesTooSmallToScan(model, texts, dotsPerUnit))
        err << "ovrinta-cli: " << terminalSafe(line) << '\n';
}

// The picture that would be printed: the label drawn at 8 dots per mm.
QImage render(const LabelFile &file, RefusedBarcode refused = RefusedBarcode::Stops)
{
    if (!printableSize(file))
        throw CliError(CliError::Failure,
                       "the label of " + std::to_string(file.label.containerWidth) + " x " +
                           std::to_string(file.label.containerHeight) +
                           " mm is larger than any printer prints (at most " +
                           std::to_string(print_geometry::kLabelMaxWidth.value) + " x " +
                           std::to_string(print_geometry::kLabelMaxHeight.value) +
                           " mm); it is not drawn");
    registerElementKinds();
    LabelModel model;
    // The rows go into a model made for this call, so nothing from another label can be in the
    // picture.
    const TemplateLoad load = appendTemplateRows(model, {file.widgets, std::nullopt});
    if (load.error)
        throw CliError(CliError::Failure, "the label cannot be drawn: " + text(*load.error));
    // With ShowsWhy a refused barcode is found but passed over. A label file with such a barcode
    // can therefore be imported and gets a thumbnail, while rendering or printing the same label
    // stops here with the message.
    if (const std::optional<UnprintableBarcode> barcode = firstUnprintableBarcode(model);
        barcode && refused == RefusedBarcode::Stops)
        throw CliError(CliError::Failure, text(unprintableBarcodeMessage(
                                              *barcode, DTexts(LanguageProvider::english))));
    warnAboutPicturesNotDrawn(model);
    LabelPrinterProvider printer(model);
    // The provider was given only the model, so the size of the label reaches it through these two
    // fields. They are set before the resolution is asked for and before the drawing.
    printer.labelWidth = file.label.containerWidth;
    printer.labelHeight = file.label.containerHeight;
    // Scanning matters only for what is printed, so a thumbnail gives no such warnings.
    if (refused == RefusedBarcode::Stops)
        warnAboutSymbolsTooSmallToScan(model, printer.printDotsPerUnit());
    const std::optional<QImage> picture = printer.convertWidgetToImage(printer.labelWidth);
    if (!picture)
        throw CliError(CliError::Failure,
                       "the label of " + std::to_string(file.label.containerWidth) + " x " +
                           std::to_string(file.label.containerHeight) + " mm cannot be drawn");
    return *picture;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // writeFileWhole() answers with a problem text that is empty on success. Turning it into an
    // exception lets the commands return 0 without a check of their own.
    if (const QString problem = writeFileWhole(path, bytes); !problem.isEmpty())
        throw CliError(CliError::Failure, text(problem));
}

// The picture is encoded in memory first. One that cannot be encoded throws here, before
// writeFile() is called, and the output file is left as it was.
QByteArray pngBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw CliError(CliError::Failure, "the picture cannot be encoded as PNG");
    return bytes;
}

// Whether the bytes decode whole as a picture.
bool decodesAsPicture(const QByteArray &bytes)
{
    try {
        // There are two ways to fail, a thrown ImageDecodeError and a null image, and both mean
        // "not a picture".
        return !print_raster::decode(bytes).image.isNull();
    } catch (const ImageDecodeError &) {
        return false;
    }
}

// Whether the bytes are a whole PNG picture.
bool isPngPicture(const QByteArray &bytes)
{
    // The decoding comes first, so the header is read only from bytes that are a picture. The
    // format is taken from the bytes themselves: a JPEG that decodes still gives false.
    return decodesAsPicture(bytes) && print_raster::readHeader(bytes).format == "png";
}

// Called while another exception is being handled, so a database failure is reported here and goes
// no further; it must not take the place of the error that ended the import. With noexcept, an
// exception of another type would end the program.
void removePicturesOf(LocalDataBaseSave &store, const LabelFile &file) noexcept
{
    QStringList pictures;
    for (const WidgetContainerModelClass &widget : file.widgets) {
        // Only elements of type "Image" are collected; contentData of other types is not a picture
        // to clear away.
        if (widget.type == QLatin1String("Image"))
            pictures.append(widget.contentData);
    }
    try {
        store.removeUnusedPictures(pictures);
    } catch (const DatabaseError &error) {
        QTextStream(stderr) << "ovrinta-cli: the pictures of the label could not be cleared away: "
                            << terminalSafe(QString::fromStdString(error.what())) << '\n';
    }
}

// "SOURCE -o FILE" of the render and export commands.
struct SourceAndOutput {
    QString source;
    QString output;
};

// The label and "-o FILE" may come in either order: "5 -o a.png" and "-o a.png 5" both give source
// "5" and output "a.png". When -o is repeated, the last file name counts.
SourceAndOutput sourceAndOutput(const char *command, QStringList arguments)
{
    SourceAndOutput parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("-o") || argument == QLatin1String("--output")) {
            if (i + 1 >= arguments.size())
                throw CliError(CliError::Usage, "-o needs a file name");
            // Stepping i past the value keeps the file name from being read as an argument, so a
            // name that begins with a dash can be given here.
            parsed.output = arguments[++i];
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // A lone "-" is no option and is taken as the label.
            throw CliError(CliError::Usage, "unknown option " + text(argument));
        } else if (parsed.source.isEmpty()) {
            parsed.source = argument;
        } else {
            throw CliError(CliError::Usage, std::string(command) + " takes one label: \"" +
                                                text(argument) + "\" follows \"" +
                                                text(parsed.source) + "\"");
        }
    }
    // An empty string doubles as "not given", so an empty argument ends here too.
    if (parsed.source.isEmpty())
        throw CliError(CliError::Usage, std::string(command) + ": which label?");
    if (parsed.output.isEmpty())
        throw CliError(CliError::Usage, std::string(command) + ": -o FILE is missing");
    return parsed;
}

// `shownAs` names the label in messages.
int printLabel(const QStringList &options, const LabelFile &file, const QString &shownAs)
{
    // The picture is drawn before printLabelPicture() is entered, and the options are handed on
    // unread. A wrong print option is therefore reported only after the label could be drawn.
    return printLabelPicture(render(file), file.label.containerName, shownAs,
                             file.label.containerWidth, file.label.containerHeight, options);
}

// The label has to come first, because the callers pass everything after it to printing. In
// "print-label a.json --model X", "a.json" is the label and "--model X" the options. Only a double
// dash is refused, so a name may begin with a single one.
QString firstArgument(const char *command, const QStringList &arguments)
{
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        throw CliError(CliError::Usage, std::string(command) + ": which label?");
    return arguments.first();
}

int templatesCommand(const QStringList &arguments)
{
    if (!arguments.isEmpty())
        throw CliError(CliError::Usage, "templates takes no arguments");
    // The listing reads names and sizes only: the opening check would read
    // every thumbnail too.
    Templates templates(TemplateDatabaseHelper::OpeningCheck::SkippedWhenClean);
    LocalDataBaseSave &store = templates.store();
    QTextStream out(stdout);
    for (const MainContainerModelClass &label : store.retrieveMainContainerSummaries())
        out << label.id.value_or(0) << '\t' << terminalSafe(label.containerName) << '\t'
            << label.containerWidth << " x " << label.containerHeight << " mm\n";
    // The listing goes out before the warnings, which would otherwise overtake it on a terminal
    // that shows both streams.
    out.flush();
    QTextStream err(stderr);
    // Skipped rows are known only once the listing above has been read, so they are taken after
    // it. They do not make the command fail.
    for (const QString &skipped : store.takeSkippedRows())
        err << "ovrinta-cli: " << terminalSafe(skipped) << " (not listed)\n";
    return 0;
}

int renderTemplateCommand(const QStringList &arguments)
{
    const SourceAndOutput parsed = sourceAndOutput("render-template", arguments);
    // Opened only after the arguments have been parsed: a usage error does not touch the database.
    Templates templates;
    LocalDataBaseSave &store = templates.store();
    // Evaluated from the inside out: load, draw, encode, write. A failure in an earlier step
    // throws before the output file is opened.
    writeFile(parsed.output, pngBytes(render(templateFile(store, parsed.source))));
    return 0;
}

int printTemplateCommand(const QStringList &arguments)
{
    const QString idOrName = firstArgument("print-template", arguments);
    Templates templates;
    LocalDataBaseSave &store = templates.store();
    const LabelFile file = templateFile(store, idOrName);
    return printLabel(arguments.mid(1), file,
                      QStringLiteral("template \"%1\"").arg(file.label.containerName));
}

int exportTemplateCommand(const QStringList &arguments)
{
    const SourceAndOutput parsed = sourceAndOutput("export-template", arguments);
    Templates templates;
    LocalDataBaseSave &store = templates.store();
    const LabelFile file = templateFile(store, parsed.source);
    // A label file may name any file as a picture: only what decodes as a
    // picture is embedded, never the bytes of another kind of file.
    writeFile(parsed.output,
              labelFileJson(file, [](const QString &path) -> std::optional<QByteArray> {
                  // Asked for one picture path at a time. An empty answer leaves that picture out,
                  // and the export goes on and still returns 0.
                  const PictureFile picture = readPictureFile(path);
                  if (picture.ok() && decodesAsPicture(picture.content.bytes))
                      return picture.content.bytes;
                  QTextStream(stderr) << "ovrinta-cli: " << terminalSafe(path)
                                      << " is not a picture; it is not embedded\n";
                  return std::nullopt;
              }));
    return 0;
}

int importTemplateCommand(const QStringList &arguments)
{
    QString path;
    // Absent and blank are different: without --name the name in the file is used, while --name "
    // " is trimmed to an empty name, which value_or() keeps, so the save is refused instead of
    // falling back to the file.
    std::optional<QString> name;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--name")) {
            if (i + 1 >= arguments.size())
                throw CliError(CliError::Usage, "--name needs a value");
            name = arguments[++i].trimmed();
        } else if (arguments[i].startsWith(QLatin1String("--"))) {
            throw CliError(CliError::Usage, "unknown option " + text(arguments[i]));
        } else if (path.isEmpty()) {
            path = arguments[i];
        } else {
            throw CliError(CliError::Usage, "import-template takes one label file");
        }
    }
    if (path.isEmpty())
        throw CliError(CliError::Usage, "import-template: which label file?");
    Templates templates;
    LocalDataBaseSave &store = templates.store();
    // The pictures go straight into the folder of the database, where the saved template needs
    // them. That is why a failure from here on has to clear them away.
    const LabelFile file = readLabel(path, templates.database().pictureFolder());
    const QString templateName = name.value_or(file.label.containerName.trimmed());
    int id = 0;
    // Covers the drawing of the thumbnail as well as the save, since either can fail after the
    // pictures were written.
    try {
        // A file written by another program rarely carries a thumbnail, or
        // one that is no PNG picture: the card on the templates page shows
        // the label as drawn instead (a label too large to draw keeps a card
        // without a picture).
        std::optional<QByteArray> thumbnail = file.label.containerImageBitmapData;
        // The size is tested here because render() throws for a label that is too large, which
        // would refuse the import over a missing thumbnail.
        if (!thumbnail || !isPngPicture(*thumbnail))
            thumbnail = printableSize(file)
                            ? std::optional(pngBytes(render(file, RefusedBarcode::ShowsWhy)))
                            : std::nullopt;
        // The refusals below throw inside the try block, so they pass through the same clearing
        // away as a database error. On success the id of the new template is in `id`.
        switch (store.saveTemplate(templateName, file.label.containerWidth,
                                   file.label.containerHeight, thumbnail, file.widgets, &id)) {
        case LocalDataBaseSave::SaveResult::EmptyName:
            throw CliError(CliError::Usage, "the template needs a name that is not blank");
        case LocalDataBaseSave::SaveResult::NameExists:
            throw CliError(CliError::Failure, "a template named \"" + text(templateName) +
                                                  "\" exists already; choose another with --name");
        case LocalDataBaseSave::SaveResult::Saved:
            break;
        }
    } catch (...) {
        // The pictures the file brought are not kept for a template that
        // was not saved.
        removePicturesOf(store, file);
        // Rethrown as it was: a CliError keeps its exit code, and a DatabaseError still reaches
        // guarded().
        throw;
    }
    QTextStream(stdout) << "Imported " << terminalSafe(path) << " as template " << id << " \""
                        << terminalSafe(templateName) << "\".\n";
    return 0;
}

int renderLabelCommand(const QStringList &arguments)
{
    const SourceAndOutput parsed = sourceAndOutput("render-label", arguments);
    // Named, so that the folder lasts until the label is drawn; QTemporaryDir deletes it with its
    // contents when the command returns or throws.
    QTemporaryDir pictures;
    writeFile(parsed.output, pngBytes(render(readLabel(parsed.source, pictures.path()))));
    return 0;
}

int printLabelCommand(const QStringList &arguments)
{
    const QString path = firstArgument("print-label", arguments);
    // Has to outlive printLabel(), which draws from the pictures in this folder.
    QTemporaryDir pictures;
    const LabelFile file = readLabel(path, pictures.path());
    return printLabel(arguments.mid(1), file,
                      QStringLiteral("label \"%1\" of %2").arg(file.label.containerName, path));
}

// A failing statement of the template database ends the command like any
// other failure.
template <TemplateCommand Command> int guarded(const QStringList &arguments)
{
    // The command is a template argument, so each guarded<...> is a plain function that fits the
    // table below. A CliError passes through unchanged.
    try {
        return Command(arguments);
    } catch (const DatabaseError &error) {
        throw CliError(CliError::Failure,
                       "the template database: " + text(QString::fromStdString(error.what())));
    }
}

} // namespace

TemplateCommand templateCommand(const QString &name)
{
    // A new command that calls render() needs its name in drawsLabels() too, because main() picks
    // the kind of application before it looks here.
    static const std::pair<const char *, TemplateCommand> commands[] = {
        {"templates", guarded<templatesCommand>},
        {"print-template", guarded<printTemplateCommand>},
        {"render-template", guarded<renderTemplateCommand>},
        {"export-template", guarded<exportTemplateCommand>},
        {"import-template", guarded<importTemplateCommand>},
        {"render-label", guarded<renderLabelCommand>},
        {"print-label", guarded<printLabelCommand>},
    };
    for (const auto &[commandName, command] : commands) {
        if (name == QLatin1String(commandName))
            return command;
    }
    return nullptr;
}

// Takes the raw argument, since it is asked before a Qt application exists. "import-template"
// counts because it may draw a thumbnail; "templates" and "export-template" never reach render().
bool drawsLabels(const char *command)
{
    for (const char *name :
         {"render-template", "render-label", "print-template", "print-label", "import-template"}) {
        if (std::strcmp(command, name) == 0)
            return true;
    }
    return false;
}
