// SPDX-License-Identifier: Apache-2.0
#pragma once

class QApplication;

// Prepares the platform services that the application logic uses. On this
// platform Qt provides all seven:
//   1. window frame control (size, position, title, show): QWidget;
//   2. network connectivity: connectivity() (server/Connectivity.h), made at
//      its first use by the splash screen;
//   3. file selection dialogs: QFileDialog;
//   4. application directories: QStandardPaths; the per-user application
//      data directory ("~/.local/share/Ovrinta") stands for the documents
//      directory, so the application's name is set here;
//   5. screen geometry: QScreen;
//   6. URL opener: QDesktopServices;
//   7. window manager: QApplication, which ends the program when its last
//      window closes.
void registerPlatformFacilities(QApplication &app);
