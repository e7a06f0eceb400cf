// SPDX-License-Identifier: Apache-2.0
#include "composition/MyApp.h"

#include "composition/SplashScreen.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/StandardTranslations.h"

#include <QLocale>
#include <QVBoxLayout>

// Puts a navigation stack with the splash screen in the widget and ties the locale to the language
// provider. applyLocale() runs once by hand, since the signal reports only later changes, and then
// again at each change.
MyApp::MyApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("myApp"));
    stack_ = new NavigationStack(new SplashScreen);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    connect(&Providers::languageProvider(), &ObservableState::changed, this, &MyApp::applyLocale);
    applyLocale();
}

MyApp::~MyApp() = default;

void MyApp::applyLocale()
{
    const QLocale locale(
        Providers::languageProvider().isChinese() ? QLocale::Chinese : QLocale::English,
        Providers::languageProvider().isChinese() ? QLocale::China : QLocale::UnitedStates);
    // The default covers QLocale objects made from now on; setLocale() covers this widget and the
    // children that have no locale of their own.
    QLocale::setDefault(locale);
    setLocale(locale);
    applyStandardTranslations(Providers::languageProvider().isChinese());
}
