#include "dlg/common/NumberFields.h"

#include "dlg/common/OneValue.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace dlg {
namespace {

// The C locale that takes no thousands sign: a comma typed for a decimal
// sign ("75,5") is no number, rather than 755.
QLocale PointOnly()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

// A comma typed for the decimal sign (the keypad's decimal key on many
// keyboards gives one) is taken as the point rather than dropped, which made
// "250,5" into 2505.
class PointValidator : public QDoubleValidator {
public:
    using QDoubleValidator::QDoubleValidator;
    State validate(QString& input, int& pos) const override
    {
        input.replace(u',', u'.');
        return QDoubleValidator::validate(input, pos);
    }
};

} // namespace

void MakeIntField(QLineEdit* edit, int bottom, int top)
{
    auto* validator = new QIntValidator(bottom, top, edit);
    validator->setLocale(PointOnly());
    edit->setValidator(validator);
}

void MakeDoubleField(QLineEdit* edit)
{
    auto* validator = new PointValidator(edit);
    validator->setLocale(PointOnly());
    edit->setValidator(validator);
}

QString NumberText(double value)
{
    return QLocale::c().toString(value, 'g', 12);
}

bool ReadNumber(const QString& text, double& value)
{
    bool ok = false;
    const double read = PointOnly().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ReadNumber(const QLineEdit* edit, double& value)
{
    return ReadNumber(edit->text(), value);
}

bool ReadNumber(const QLineEdit* edit, int& value)
{
    bool ok = false;
    const int read = PointOnly().toInt(edit->text().trimmed(), &ok);
    if (!ok)
        return false;
    value = read;
    return true;
}

double NumberOrZero(const QLineEdit* edit)
{
    double value = 0.0;
    return ReadNumber(edit, value) ? value : 0.0;
}

QLineEdit* FirstWithoutNumber(const std::vector<QLineEdit*>& edits)
{
    for (QLineEdit* edit : edits) {
        double value = 0.0;
        if (!ReadNumber(edit, value))
            return edit;
    }
    return nullptr;
}

bool NumbersOrSay(const std::vector<QLineEdit*>& edits)
{
    QLineEdit* edit = FirstWithoutNumber(edits);
    if (!edit)
        return true;
    edit->setFocus();
    edit->selectAll();
    platform::warn(Translate(kTextNotANumber));
    return false;
}

} // namespace dlg
