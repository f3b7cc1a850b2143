#pragma once
// Text in the single-byte code pages of Windows, as files from programs on
// that system write it (a DXF file names its code page in its header):
// 874 and 1250 to 1258.
#include <QByteArrayView>
#include <QString>

namespace platform {

// Whether decodeWindowsCodePage knows the code page.
bool knownWindowsCodePage(int codePage);
// The text of bytes in the code page; bytes in a code page it does not know
// read as Windows-1252.
QString decodeWindowsCodePage(int codePage, QByteArrayView bytes);

} // namespace platform
