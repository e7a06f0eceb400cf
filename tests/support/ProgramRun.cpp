// SPDX-License-Identifier: Apache-2.0
#include "support/ProgramRun.h"

#include <QProcess>

// Starts a program and waits for it, then collects its exit code and output. A failed start or a
// timeout returns the untouched ProgramRun, with both texts empty.
ProgramRun runProgram(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
