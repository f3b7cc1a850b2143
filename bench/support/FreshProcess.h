#pragma once
// A first action measured as a user meets it: in a process of its own (this
// program started again with the given arguments), which opens the die's
// file, paints the first view, runs the action once and prints its figures
// on one line. A row run in the benchmark's own process finds the memory
// and the kept working rooms that the rows and iterations before it left,
// which a program that has just opened a drawing has not.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace bench {

// The die of bench::RealDieFile written once per size and layout into a
// temporary folder kept for the program's life.
const QString& RealDiePath(int elements, bool touching);

// The `count` figures the program started with `arguments` printed; aborts
// when it fails or prints fewer.
std::vector<double> RunFresh(const QStringList& arguments, int count);
// The child's figures on one line, as RunFresh reads them.
void PrintFigures(std::initializer_list<double> figures);

} // namespace bench
