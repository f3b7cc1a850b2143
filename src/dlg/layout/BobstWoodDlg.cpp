/*
 * Builds a fixed die-board form: a preview frame, machine settings, and five groups of edits,
 * combos and check boxes set in a two-column, five-row grid. Each control is named "Control<id>"
 * through Named. No value is filled in or read back. Only OK and Cancel are connected, to accept
 * and reject.
 */
#include "dlg/layout/BobstWoodDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace dlg {

namespace {

// Every control is named after its id ("Control1093"), as a test or a later
// data exchange finds it.
template <typename W>
W* Named(W* widget, int id)
{
    // Named returns the same pointer it is given, so it can wrap a new expression inline.
    widget->setObjectName(QStringLiteral("Control%1").arg(id));
    return widget;
}

QLineEdit* Edit(QWidget* parent, int id)
{
    return Named(new QLineEdit(parent), id);
}

QComboBox* Combo(QWidget* parent, int id)
{
    return Named(new QComboBox(parent), id);
}

// The form comes back through the reference. The caller reuses one form pointer for each group in
// turn, so a group's rows must be added before the next Group call.
QGroupBox* Group(QWidget* parent, const char* title, QFormLayout*& form)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    form = new QFormLayout(box);
    return box;
}

} // namespace

CBobstWoodDlg::CBobstWoodDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BobstWoodDlg"));
    setWindowTitle(QStringLiteral("Bobst"));

    auto* preview = Named(new QFrame(this), 1248);
    preview->setFrameShape(QFrame::Box);
    preview->setMinimumSize(160, 120);

    auto* machine = new QFormLayout;
    machine->addRow(QStringLiteral("Machine type:"), Combo(this, 1000));
    machine->addRow(QStringLiteral("Chase type:"), Combo(this, 1141));
    machine->addRow(QStringLiteral("Client width:"), Edit(this, 1093));
    machine->addRow(QStringLiteral("Client height:"), Edit(this, 1095));

    QFormLayout* form = nullptr;
    QGroupBox* horizontal = Group(this, "Horizontal position", form);
    form->addRow(QStringLiteral("Left:"), Edit(horizontal, 1094));
    form->addRow(QStringLiteral("Right:"), Edit(horizontal, 1097));
    form->addRow(QStringLiteral("Align:"), Combo(horizontal, 1142));
    QGroupBox* vertical = Group(this, "Vertical position", form);
    form->addRow(QStringLiteral("Bottom:"), Edit(vertical, 1096));
    form->addRow(QStringLiteral("Top:"), Edit(vertical, 1098));
    form->addRow(QStringLiteral("Align:"), Combo(vertical, 1143));
    QGroupBox* fillet = Group(this, "Fillet", form);
    // The check box serves as the row's label, with the radius edit as its field.
    form->addRow(Named(new QCheckBox(QStringLiteral("Radius:"), fillet), 1183), Edit(fillet, 1158));

    auto* centre = new QGroupBox(QStringLiteral("Centerline position"), this);
    auto* centreButtons = new QGridLayout(centre);
    // The ids run from 1461 to 1464 in a 2 x 2 grid with row i / 2 and column i % 2; for example,
    // i = 3 gives id 1464 at row 1, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* button = Named(new QPushButton(centre), 1461 + i);
        button->setFixedSize(24, 24);
        centreButtons->addWidget(button, i / 2, i % 2);
    }

    QGroupBox* rules = Group(this, "Equalizing rules", form);
    // A check box without text, placed in a row of its own.
    form->addRow(Named(new QCheckBox(rules), 1184));
    // Ids and names are paired by index, and the loop's count of 5 must match both arrays.
    constexpr int kRuleEdits[] = {1072, 1073, 1187, 1189, 1190};
    constexpr const char* kRuleNames[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        form->addRow(QString::fromLatin1(kRuleNames[i]), Edit(rules, kRuleEdits[i]));

    QGroupBox* board = Group(this, "Dimensions of the wooden board", form);
    form->addRow(QStringLiteral("a:"), Edit(board, 1026));
    form->addRow(QStringLiteral("b:"), Edit(board, 1027));
    form->addRow(Named(new QCheckBox(QStringLiteral("Lock"), board), 1030));

    auto* deleteWood = Named(new QPushButton(QStringLiteral("Delete wood"), this), 1397);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Column 0 holds the preview and the position, fillet, rules and Delete wood; column 1 holds
    // the machine rows, the other groups and OK/Cancel.
    auto* grid = new QGridLayout(this);
    grid->addWidget(preview, 0, 0);
    grid->addLayout(machine, 0, 1);
    grid->addWidget(horizontal, 1, 0);
    grid->addWidget(vertical, 1, 1);
    grid->addWidget(fillet, 2, 0);
    grid->addWidget(centre, 2, 1);
    grid->addWidget(rules, 3, 0);
    grid->addWidget(board, 3, 1);
    grid->addWidget(deleteWood, 4, 0);
    grid->addWidget(buttons, 4, 1);
}

} // namespace dlg
