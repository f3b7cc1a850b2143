#pragma once
// Where an export goes besides a file: the serial port (the Windows program's
// "COM2") and the program an exported file is handed to.
//
// The serial port is the device named by the profile value
// "Export"/"SerialDevice", /dev/ttyS1 (the second port) when none is set; it
// is written as a file. The hand-over runs the configured command line
// through /bin/sh with the file's path as one further argument (blanks in
// the path stay within it), in the given folder, without waiting for the
// program to end; a command line that is the path of a program file runs
// that program, whatever blanks its path holds.
#include <QString>

class QFile;

namespace platform {

QString serialDevicePath();

// Opens the port for writing as it is: a device or queue that is not there
// is not made as a plain file, and one that nobody is listening on (a pipe
// without a reader, a line without a carrier) refuses at once instead of
// waiting. False when it cannot be opened.
[[nodiscard]] bool openPort(QFile& port, const QString& path);

// Empty when the command was started; otherwise the reason: the command
// interpreter's texts of the Windows program where they apply. A blank
// command line starts nothing.
[[nodiscard]] QString startCommand(const QString& commandLine, const QString& filePath, const QString& folder);

} // namespace platform
