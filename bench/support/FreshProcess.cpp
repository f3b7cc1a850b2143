/*
 * Measures a first action in a fresh child process. RealDiePath writes each die size and layout
 * once into a temporary folder. RunFresh starts this same executable with quoted arguments through
 * popen and reads back the whitespace-separated numbers that the child printed with PrintFigures.
 */
#include "support/FreshProcess.h"

#include "support/RealDie.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace bench {

const QString& RealDiePath(int elements, bool touching)
{
    // Statics, so the folder and its files last for the program's life and each (elements,
    // touching) key is written only once.
    static QTemporaryDir dir;
    static std::map<std::pair<int, bool>, QString> paths;
    const std::pair<int, bool> key{elements, touching};
    if (const auto it = paths.find(key); it != paths.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("die%1%2.n").arg(elements).arg(touching ? "t" : ""));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(KeptRealDieFile(elements, touching)) < 0)
        std::abort();
    return paths.emplace(key, path).first->second;
}

std::vector<double> RunFresh(const QStringList& arguments, int count)
{
    // The running executable is found through /proc/self/exe, and each word is wrapped in single
    // quotes for the shell that popen runs.
    QByteArray command = "'" + QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toLocal8Bit() + "'";
    for (const QString& argument : arguments)
        command += " '" + argument.toLocal8Bit() + "'";
    FILE* child = popen(command.constData(), "r");
    if (child == nullptr)
        std::abort();
    QByteArray output;
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
        output.append(buffer, static_cast<qsizetype>(got));
    const QList<QByteArray> words = output.simplified().split(' ');
    // A child that exits nonzero or prints fewer than count words ends this process too.
    if (pclose(child) != 0 || words.size() < count)
        std::abort();
    std::vector<double> figures;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        figures.push_back(words[i].toDouble(&ok)); // written by PrintFigures, not in the user's locale
        if (!ok)
            std::abort();
    }
    return figures;
}

void PrintFigures(std::initializer_list<double> figures)
{
    QByteArray line;
    for (const double figure : figures)
        line += QByteArray::number(figure, 'g', 17) + ' ';
    std::fputs(line.append('\n').constData(), stdout);
}

} // namespace bench
