// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program run to its end: what it wrote and how it ended.
struct ProgramRun {
    // -1 when it crashed or did not end within a minute.
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun
runProgram(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
