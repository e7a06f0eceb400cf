// SPDX-License-Identifier: Apache-2.0
#pragma once

class QWidget;

// The pages behind the dashboard's pane items, by pane index.
enum class DashboardPage {
    NewLabel = 0,
    LocalTemplate = 1,
    DocumentPrint = 2,
    ImagePrint = 3,
    LanguageSettings = 4,
    Version = 5,
};

// The one place where a dashboard page's widget is made (at its first
// selection; pages then stay). A page opens further screens on the
// dashboard's own stack: NavigationStack::of(this)->push(...).
QWidget *createDashboardPage(DashboardPage page, QWidget *parent);
