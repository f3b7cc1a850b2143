#pragma once
// A writer's bytes read back as the text it wrote: Windows-1252, every CR LF
// a "\n".
#include "exchange/export/Exporter.h"
#include "platform/TextFile.h"

inline QString WrittenText(Export::ExportText& out)
{
    return platform::decodeWindows1252(out.stream.Bytes()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
