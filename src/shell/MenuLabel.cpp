#include "shell/MenuLabel.h"

namespace shell {

QString WithoutMnemonics(const QString& label)
{
    QString plain;
    plain.reserve(label.size());
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i] != QLatin1Char('&')) {
            plain += label[i];
            continue;
        }
        // "&&" is one literal '&'; any other '&' only marks what follows.
        if (i + 1 < label.size() && label[i + 1] == QLatin1Char('&')) {
            plain += QLatin1Char('&');
            ++i;
        }
    }
    return plain;
}

} // namespace shell
