#pragma once
// Runs a built program in a child process and collects what it printed. The
// child gets this process's environment unless told otherwise, which carries
// VEDOSYS_CONFIG to the build's settings file.
#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <functional>

namespace ChildRun {

struct Result {
    int code = -1; // -1 when the child did not exit normally (killed, crashed)
    QString out;
    QString err;
};

inline Result run(const QString& program, const QStringList& args, const QString& workDir,
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                  const std::function<void()>& childSetup = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir);
    if (childSetup)
        p.setChildProcessModifier(childSetup);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    Result r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The database password, read straight from the settings file rather than
// through the program's own loader.
inline QString iniPassword()
{
    return QSettings(qEnvironmentVariable("VEDOSYS_CONFIG"), QSettings::IniFormat)
        .value(QStringLiteral("Database/Password"))
        .toString();
}

} // namespace ChildRun
