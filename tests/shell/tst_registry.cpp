// SPDX-License-Identifier: Apache-2.0
#include "documents/PdfProvider.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"
#include "label/screen/TemplateStorageState.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QMetaObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks that the registry declares a fixed list of state types, makes an object at its first
// lookup and hands out that same object until the registry ends. Each test builds its own registry
// on the stack. The Providers functions take no registry argument, yet must reach the objects of
// the one just built, so it has to exist before they are called. Most checks compare addresses,
// since equal contents would not prove that an object is shared.
class RegistryTest : public QObject {
    Q_OBJECT
  private slots:
    void declaresTheSixteenEntriesInOrder()
    {
        AppStateRegistry registry;
        QStringList names;
        // The names come from the static meta-objects, so the list can be read without creating a
        // single entry.
        for (const QMetaObject *type : registry.declaredTypes())
            names.append(QString::fromLatin1(type->className()));
        const QStringList expected{
            "PdfProvider",
            "ShapeProvider",
            "EmojiProvider",
            "TableProvider",
            "QrCodeProvider",
            "DImageProvider",
            "BarcodeProvider",
            "LanguageProvider",
            "ImageTakeProvider",
            "PrinterSdkProvider",
            "FilePickerProvider",
            "TextEditingProvider",
            "SaveFunctionProvider",
            "LabelPrinterProvider",
            "CommonFunctionProvider",
            "SelectPrinterModelProvider",
        };
        // Compares element by element, so a type that only changed its place in the list fails
        // too.
        QCOMPARE(names, expected);
    }

    void createsAnObjectOnlyAtItsFirstLookup()
    {
        AppStateRegistry registry;
        QVERIFY(!registry.isCreated<EmojiProvider>());
        QVERIFY(!registry.isCreated<CommonFunctionProvider>());

        CommonFunctionProvider &common = Providers::commonProvider();
        QVERIFY(registry.isCreated<CommonFunctionProvider>());
        // Creating one entry must not pull in the others. Asking isCreated() must not create
        // anything either, or this second question about the same type would get another answer.
        QVERIFY(!registry.isCreated<EmojiProvider>());
        QVERIFY(!registry.isCreated<PdfProvider>());

        QCOMPARE(&registry.get<CommonFunctionProvider>(), &common);
        QCOMPARE(&Providers::commonProvider(), &common);
    }

    void accessorsAndTypedLookupShareOneObject()
    {
        AppStateRegistry registry;
        QCOMPARE(&Providers::selectModelProvider(), &registry.get<SelectPrinterModelProvider>());
        QCOMPARE(&Providers::textEditingProvider(), &registry.get<TextEditingProvider>());
        QCOMPARE(&Providers::languageProvider(), &registry.get<LanguageProvider>());
    }

    void aNotificationDoesNotReplaceTheObject()
    {
        AppStateRegistry registry;
        LanguageProvider &language = Providers::languageProvider();
        QSignalSpy changed(&language, &ObservableState::changed);
        language.changeLocale(LanguageProvider::chinese);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(&Providers::languageProvider(), &language);
    }

    void aPreparedObjectStandsInForAnEntry()
    {
        AppStateRegistry registry;
        auto prepared = std::make_unique<EmojiProvider>();
        // The address is noted before the move, because the unique_ptr is null afterwards.
        EmojiProvider *expected = prepared.get();
        registry.set(std::move(prepared));
        QVERIFY(registry.isCreated<EmojiProvider>());
        QCOMPARE(&Providers::emojiProvider(), expected);
    }

    // A screen below an entry's layer follows it through a base class of its
    // own: the label screen finds template storage as TemplateStorageState.
    void aLookupByABaseClassFindsTheEntryDerivedFromIt()
    {
        // Declared before the registry, so it is destroyed after it: the folder for the database
        // file is still there while the storage object shuts down.
        QTemporaryDir dir;
        AppStateRegistry registry;
        auto storage = std::make_unique<SaveFunctionProvider>(
            std::make_unique<TemplateDatabaseHelper>(dir.filePath(QStringLiteral("templates.db"))),
            labelModel());
        // Kept as a pointer to the base class, the type in which the lookup returns the object, so
        // that both addresses refer to the same part of it.
        TemplateStorageState *expected = storage.get();
        registry.set(std::move(storage));
        QVERIFY(registry.isCreated<TemplateStorageState>());
        QCOMPARE(&registry.get<TemplateStorageState>(), expected);
    }

    void objectsLiveUntilTheRegistryEnds()
    {
        QPointer<QObject> watched;
        {
            AppStateRegistry registry;
            watched = &registry.get<PdfProvider>();
            QVERIFY(watched);
        }
        // The inner block has ended the registry. QPointer turns null when its object is
        // destroyed, which shows that the registry took the entry with it.
        QVERIFY(!watched);
    }
};

// Runs with a QCoreApplication only, so the entries created in these tests have to manage without
// widgets or a screen.
QTEST_GUILESS_MAIN(RegistryTest)
#include "tst_registry.moc"
