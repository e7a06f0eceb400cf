// SPDX-License-Identifier: Apache-2.0
#include "shell/AppStateRegistry.h"

#include "documents/DImageProvider.h"
#include "documents/FilePickerProvider.h"
#include "documents/PdfProvider.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/image/ImageTakeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/table/TableProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "printer_bridge/ChosenPrinterModel.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/LanguageProvider.h"
#include "templates/SaveFunctionProvider.h"

#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>

namespace {

// The first registry constructed while none is enrolled. A further one works on its own entries
// but does not replace it, and only the enrolled one clears the pointer.
AppStateRegistry *runRegistry = nullptr;

// Compares meta object addresses, so a class has to be looked up by the type it was declared with.
// Constness follows the vector passed in, which lets the const and non-const finders share this
// code.
template <class Entries> auto *findIn(Entries &entries, const QMetaObject &type)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto &e) { return e.type == &type; });
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

AppStateRegistry::AppStateRegistry()
{
    // Room for the sixteen declarations below. creationOrder_ keeps pointers into this vector, so
    // nothing may be appended to it once objects can be created.
    entries_.reserve(16);
    declare<PdfProvider>();
    declare<ShapeProvider>();
    declare<EmojiProvider>();
    declare<TableProvider>();
    declare<QrCodeProvider>();
    declare<DImageProvider>();
    declare<BarcodeProvider>();
    declare<LanguageProvider>();
    declare<ImageTakeProvider>();
    declare<PrinterSdkProvider>();
    declare<FilePickerProvider>();
    declare<TextEditingProvider>();
    declare<SaveFunctionProvider>();
    declare<LabelPrinterProvider>();
    declare<CommonFunctionProvider>();
    declare<SelectPrinterModelProvider>();
    if (!runRegistry) {
        runRegistry = this;
        // The lambda captures nothing and asks current() at each call, so setting the source does
        // not yet create the provider.
        chosen_printer_model::setSource(
            [] { return current().get<SelectPrinterModelProvider>().selectedPrintModel(); });
    }
}

AppStateRegistry::~AppStateRegistry()
{
    // Later objects may use earlier ones until they are gone.
    for (auto it = creationOrder_.rbegin(); it != creationOrder_.rend(); ++it)
        (*it)->object.reset();
    // Cleared after the objects are gone, so that their destructors can still call current().
    if (runRegistry == this) {
        runRegistry = nullptr;
        chosen_printer_model::setSource({});
    }
}

bool AppStateRegistry::exists()
{
    return runRegistry != nullptr;
}

AppStateRegistry &AppStateRegistry::current()
{
    if (!runRegistry)
        qFatal("No AppStateRegistry exists: the application entry creates it; a test creates its "
               "own first.");
    return *runRegistry;
}

QList<const QMetaObject *> AppStateRegistry::declaredTypes() const
{
    QList<const QMetaObject *> types;
    for (const Entry &e : entries_)
        types.append(e.type);
    return types;
}

const AppStateRegistry::Entry *AppStateRegistry::findEntry(const QMetaObject &type) const
{
    return findIn(entries_, type);
}

// Unlike findEntry(), which returns null, this ends the program for an undeclared type, so callers
// may use the reference unchecked.
AppStateRegistry::Entry &AppStateRegistry::entry(const QMetaObject &type)
{
    Entry *found = findIn(entries_, type);
    if (!found)
        qFatal("%s is not an entry of the AppStateRegistry", type.className());
    return *found;
}

ObservableState &AppStateRegistry::lookup(const QMetaObject &type)
{
    Entry &e = entry(type);
    if (!e.object) {
        // The constructor may look up other entries; entries_ never grows
        // after construction, so e stays valid.
        std::unique_ptr<ObservableState> object = e.create();
        // Installed only once its constructor has finished. If A's constructor looks up B, B is
        // recorded first and A second, so teardown destroys A while B still exists.
        install(type, std::move(object));
    }
    return *e.object;
}

// Neither creates the object nor aborts: an undeclared type answers false, just as one not yet
// looked up does.
bool AppStateRegistry::created(const QMetaObject &type) const
{
    const Entry *e = findEntry(type);
    return e && e->object;
}

// Shared by lookup() and set(). A second object for a type aborts, since references to the first
// may already have been handed out.
void AppStateRegistry::install(const QMetaObject &type, std::unique_ptr<ObservableState> object)
{
    Entry &e = entry(type);
    if (e.object)
        qFatal("%s is already in the AppStateRegistry", type.className());
    e.object = std::move(object);
    creationOrder_.push_back(&e);
}
