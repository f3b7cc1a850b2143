#include "platform/ExportPorts.h"

#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

const QString kShell = QStringLiteral("/bin/sh");

} // namespace

QString serialDevicePath()
{
    return Registry::getString(QStringLiteral("Export"), QStringLiteral("SerialDevice"), QStringLiteral("/dev/ttyS1"));
}

bool openPort(QFile& port, const QString& path)
{
    // A reader that goes away in the middle of a job (a queue's spooler that
    // ended) fails the write, which is told; by default it ended the program.
    (void)std::signal(SIGPIPE, SIG_IGN);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Once open, the writes wait for the port as a plain open would have.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0
        || !port.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString startCommand(const QString& commandLine, const QString& filePath, const QString& folder)
{
    // Without a command the shell would run the file itself.
    if (commandLine.trimmed().isEmpty())
        return QStringLiteral("No program is set to take the exported file.");
    const QFileInfo shell(kShell);
    if (!shell.exists())
        return QStringLiteral("Command interpreter cannot be found.");
    if (!shell.isExecutable())
        return QStringLiteral("Command-interpreter file has invalid format and is not executable.");
    QProcess process;
    process.setProgram(kShell);
    // "$1" keeps the path one argument, whatever it holds. A command line
    // that names a program file (as the "Open with" chooser gives it) is
    // that program, blanks in its folders and all.
    const QString program = commandLine.trimmed();
    if (QFileInfo(program).isFile())
        process.setArguments({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\""), program, filePath});
    else
        process.setArguments(
            {QStringLiteral("-c"), commandLine + QStringLiteral(" \"$1\""), QStringLiteral("sh"), filePath});
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached())
        return process.errorString();
    return QString();
}

} // namespace platform
