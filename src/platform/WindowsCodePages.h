#pragma once
// Text in the code pages of Windows, as files from programs on that system
// write it (a DXF file names its code page in its header): the single-byte
// 874 and 1250 to 1258 from tables of their own, and the double-byte 932
// (Japanese), 936 (Simplified Chinese), 949 (Korean) and 950 (Traditional
// Chinese) through Qt's converters (ICU), when the Qt build has them.
#include <QByteArrayView>
#include <QString>

namespace platform {

// Whether decodeWindowsCodePage knows the code page.
bool knownWindowsCodePage(int codePage);
// The text of bytes in the code page; bytes in a code page it does not know
// read as Windows-1252.
QString decodeWindowsCodePage(int codePage, QByteArrayView bytes);

} // namespace platform
