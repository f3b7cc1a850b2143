/*
 * Builds the hot key dialog over a KeySettings made from the options, with the command tree on the
 * left and the key combo, modifier boxes, description, Set, Delete and OK on the right. Each tree
 * item carries its table index, so a new selection reaches KeySettings::Select, and ShowSettings
 * maps the selected command's binding back onto the controls. Set first copies the controls into
 * the settings. Set and Delete store through KeySettings and warn when storing fails, and
 * RunKeySettings reloads the keyboard options afterwards.
 */
#include "dlg/options/KeySettingDlg.h"

#include "options/KeyName.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dlg {
namespace {

constexpr int kTextOk = 132;

// Takes each store's result: true does nothing, false shows one warning.
void TellNotStored(bool stored)
{
    if (!stored)
        platform::warn(QStringLiteral("The key could not be stored.")); // told; nothing else to do
}

} // namespace

CKeySettingDlg::CKeySettingDlg(QWidget* parent, const COptions& options)
    : QDialog(parent), settings_(options), tree_(new QTreeWidget(this)), keys_(new QComboBox(this)),
      ctrl_(new QCheckBox(Translate(kTextKeyCtrl), this)), alt_(new QCheckBox(Translate(kTextKeyAlt), this)),
      shift_(new QCheckBox(Translate(kTextKeyShift), this)), set_(new QPushButton(Translate(kTextKeySet), this)),
      delete_(new QPushButton(Translate(kTextKeyDelete), this)),
      description_(new QLabel(Translate(kTextKeyDescription), this))
{
    setObjectName(QStringLiteral("KeySettingDlg"));
    setWindowTitle(Translate(kCaptionKeySettings));
    tree_->setHeaderHidden(true);
    tree_->setObjectName(QStringLiteral("Commands"));
    const QIcon groupIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon commandIcon = style()->standardIcon(QStyle::SP_FileIcon);
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < kHotKeyCommandCount; ++i) {
        const HotKeyCommand& command = settings_.Commands()[std::size_t(i)];
        // A command's parent must come earlier in the table, because items holds only the rows
        // built so far; a negative parentIndex puts the command at the top level.
        QTreeWidgetItem* parentItem =
            command.parentIndex >= 0 ? items[std::size_t(command.parentIndex)] : tree_->invisibleRootItem();
        auto* item = new QTreeWidgetItem(parentItem, {Translate(command.captionId)});
        item->setIcon(0, command.level == 0 ? groupIcon : commandIcon);
        // The table index kept in UserRole is what SelectRow searches for and what OnSelChanged
        // hands to Select.
        item->setData(0, Qt::UserRole, i);
        items.push_back(item);
    }
    tree_->expandAll();
    // The combo rows follow KeyList's order, so keyIndex is a position in that list.
    for (const KeyListEntry& entry : KeyList())
        keys_->addItem(QString::fromUtf16(entry.name));
    keys_->setObjectName(QStringLiteral("Keys"));
    keys_->setMaxVisibleItems(20);
    description_->setWordWrap(true);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMinimumHeight(60);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* keyRow = new QGridLayout;
    keyRow->addWidget(new QLabel(Translate(kTextShortcutKey), this), 0, 0);
    keyRow->addWidget(keys_, 0, 1);
    keyRow->addWidget(ctrl_, 1, 0);
    keyRow->addWidget(alt_, 1, 1);
    keyRow->addWidget(shift_, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(set_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    auto* ok = new QPushButton(Translate(kTextOk), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    auto* right = new QVBoxLayout;
    right->addLayout(keyRow);
    right->addWidget(description_, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tree_, 1);
    layout->addLayout(right, 1);
    resize(560, 330);

    // Connected after the tree is filled, so building it runs no OnSelChanged; ShowSettings below
    // shows the settings as constructed.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &CKeySettingDlg::OnSelChanged);
    connect(set_, &QPushButton::clicked, this, &CKeySettingDlg::OnSet);
    connect(delete_, &QPushButton::clicked, this, &CKeySettingDlg::OnDelete);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ShowSettings();
}

void CKeySettingDlg::SelectRow(int row)
{
    QTreeWidgetItemIterator it(tree_);
    // Walks every item, nested ones included; an index that no item carries leaves the current
    // item unchanged, and a new current item runs OnSelChanged through currentItemChanged.
    for (; *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == row) {
            tree_->setCurrentItem(*it);
            return;
        }
    }
}

void CKeySettingDlg::OnSelChanged()
{
    // With no current item the settings keep their previous selection, and the controls are
    // redrawn from it.
    if (QTreeWidgetItem* item = tree_->currentItem())
        settings_.Select(item->data(0, Qt::UserRole).toInt());
    ShowSettings();
}

void CKeySettingDlg::TakeControls()
{
    settings_.ctrl = ctrl_->isChecked();
    settings_.alt = alt_->isChecked();
    settings_.shift = shift_->isChecked();
    settings_.keyIndex = keys_->currentIndex();
}

void CKeySettingDlg::OnSet()
{
    // The controls are read first, so TakenBy and Set judge the key as it is shown now, not as it
    // is stored.
    TakeControls();
    // One key serves one command: the user gives it away or keeps it where it is.
    if (const int other = settings_.TakenBy(); other >= 0) {
        const auto name = [this](int row) {
            return Translate(settings_.Commands()[std::size_t(row)].captionId);
        };
        const QString text = QStringLiteral("%1 is already the key of \"%2\".\nGive it to \"%3\" instead?")
                                 .arg(KeyBindingText(settings_.Binding()), name(other), name(settings_.Selected()));
        // Any answer other than Yes leaves both commands as they are stored.
        if (platform::ask(text, windowTitle(), platform::PromptButtons::YesNo, platform::PromptIcon::Question)
            != platform::PromptResult::Yes)
            return;
        // The other command's binding is released before Set; if releasing fails, nothing more is
        // written.
        if (!settings_.Release(other)) {
            TellNotStored(false);
            return;
        }
    }
    TellNotStored(settings_.Set());
    ShowSettings();
}

void CKeySettingDlg::OnDelete()
{
    TellNotStored(settings_.Delete());
    ShowSettings();
}

void CKeySettingDlg::ShowSettings()
{
    const int description = settings_.DescriptionId();
    // A description id of 0 falls back to the dialog's general description text.
    description_->setText(Translate(description ? description : kTextKeyDescription));
    ctrl_->setChecked(settings_.ctrl);
    alt_->setChecked(settings_.alt);
    shift_->setChecked(settings_.shift);
    keys_->setCurrentIndex(settings_.keyIndex);
    // Set and Delete are enabled or disabled together, following CanEdit.
    const bool editable = settings_.CanEdit();
    for (QWidget* control : {static_cast<QWidget*>(set_), static_cast<QWidget*>(delete_)})
        control->setEnabled(editable);
}

void RunKeySettings(QWidget* parent, COptions& options)
{
    CKeySettingDlg dialog(parent, options);
    // Stores made by Set and Delete remain even when the dialog is left without OK, so they also
    // trigger the reload.
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok || dialog.Settings().Written())
        options.LoadKeyboard();
}

} // namespace dlg
