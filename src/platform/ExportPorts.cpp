#include "platform/ExportPorts.h"

#include "platform/Registry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

const QString kShell = QStringLiteral("/bin/sh");

// The program a command line names by its path: the whole line when it is a
// file, else its first word (in double quotes when it is quoted) when that
// holds a '/'. Empty when the line names its program otherwise (a command of
// the interpreter, a program on the search path, one the interpreter is to
// expand).
QString NamedProgram(const QString& commandLine)
{
    const QString line = commandLine.trimmed();
    if (QFileInfo(line).isFile())
        return line;
    QString word;
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        word = close < 0 ? QString() : line.mid(1, close - 1);
    } else {
        word = line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    }
    if (!word.contains(QLatin1Char('/')) || word.startsWith(QLatin1Char('~')) || word.contains(QLatin1Char('$')))
        return QString();
    return word;
}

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
    // A program named by its path that is not there, or no program, would
    // fail in the interpreter once it runs on its own, unseen.
    if (const QString named = NamedProgram(commandLine); !named.isEmpty()) {
        const QFileInfo program(named);
        if (!program.isFile() || !program.isExecutable())
            return QStringLiteral("The program %1 cannot be run: it is not there or it is not a program. The "
                                  "exported file is %2.")
                .arg(named, filePath);
    }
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
