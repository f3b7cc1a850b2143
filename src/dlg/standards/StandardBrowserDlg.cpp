/*
 * Builds the Qt window over a StandardBrowser: a tree of the catalogue, a preview frame, four
 * dimension fields, a secondary-origin group with three formula fields, and the closing and
 * editing buttons. The state lives in the browser. ShowFields copies it into the widgets and
 * ReadFields copies it back, while the filling_ flag keeps signals raised during filling from
 * feeding back into the browser. Tree items sit in items_ at their catalogue index and carry that
 * index as user data, so after each structural edit the tree is rebuilt and the entry reselected
 * by index. A closing action stores its StandardChoice and accepts, and RunStandardBrowser returns
 * that choice.
 */
#include "dlg/standards/StandardBrowserDlg.h"

#include "dlg/common/NumberFields.h"
#include "dlg/standards/SpecStandardDlg.h"
#include "dlg/standards/StandardEntryDlg.h"
#include "options/LanguageTable.h"
#include "standards/PreviewFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dlg {

using standards::StandardChoice;

// The preview frame: the picture stretched into it, proportions kept.
class StandardPreview : public QWidget {
public:
    // The frame's size is fixed, so FitPreview always works with the same box.
    explicit StandardPreview(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(CStandardDlg::kFrameWidth, CStandardDlg::kFrameHeight);
    }
    // An empty path gives a null pixmap. So does an unreadable file, through QPixmap's
    // constructor, and in both cases only the empty frame is painted.
    void SetPicture(const QString& file, bool shown)
    {
        picture_ = file.isEmpty() ? QPixmap() : QPixmap(file);
        shown_ = shown;
        update();
    }
    void SetShown(bool shown)
    {
        shown_ = shown;
        update();
    }

protected:
    // The background and border are always painted; the picture only when it is shown and loaded.
    // When FitPreview gives no place, only the frame remains.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        painter.setPen(palette().mid().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!shown_ || picture_.isNull())
            return;
        if (const auto place = standards::FitPreview(width(), height(), picture_.width(), picture_.height()))
            painter.drawPixmap(QRect(place->x, place->y, place->width, place->height), picture_);
    }

private:
    QPixmap picture_;
    bool shown_ = true;
};

namespace {

// autoDefault is off, so Enter in a field triggers only the button set as default (Load), not
// whichever button last had focus.
QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The browser's previous file asker is kept in browserFiles_ and restored by the destructor.
// Meanwhile the caller's asker, or the dialog's own qtFiles_, answers the save-file questions.
CStandardDlg::CStandardDlg(StandardBrowser& browser, QWidget* parent, StandardFileAsker* files)
    : QDialog(parent), browser_(browser), qtFiles_(this), browserFiles_(browser.FileAsker())
{
    browser_.SetFileAsker(files ? files : &qtFiles_);
    setWindowTitle(Translate(kTextTitle));
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setMinimumSize(260, 300);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses reach the viewport, not the tree itself, so the filter that deselects on a
    // click is installed there.
    tree_->viewport()->installEventFilter(this);
    preview_ = new StandardPreview(this);

    const int labels[] = {kTextA, kTextB, kTextH, kTextMatThick};
    auto* values = new QGridLayout;
    // fields_[0..3] are a, b, h and mat thickness in a 2-by-2 grid of label-field pairs. For
    // example, i = 3 goes to row 3/2 = 1, with its label in column 2 and its field in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        MakeDoubleField(edit);
        fields_.push_back(edit);
        values->addWidget(new QLabel(Translate(labels[i]), this), i / 2, (i % 2) * 2);
        values->addWidget(edit, i / 2, (i % 2) * 2 + 1);
        connect(edit, &QLineEdit::editingFinished, this, &CStandardDlg::ReadFields);
    }
    previewBox_ = new QCheckBox(Translate(kTextPreview), this);
    values->addWidget(previewBox_, 2, 0, 1, 4);

    auto* group = new QGroupBox(this);
    secondaryBox_ = new QCheckBox(Translate(kTextSecondary), group);
    auto* origin = new QGridLayout(group);
    origin->addWidget(secondaryBox_, 0, 0, 1, 4);
    origin->addWidget(new QLabel(Translate(kTextOrigin), group), 1, 0);
    // fields_[4..6] hold origin X, Y and rotation as plain text with no number validator, because
    // they may be formulas checked only by Load or Merge.
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(group); // formula texts
        fields_.push_back(edit);
        connect(edit, &QLineEdit::editingFinished, this, &CStandardDlg::ReadFields);
    }
    pick_ = Button(QStringLiteral("..."), group);
    origin->addWidget(fields_[4], 1, 1);
    origin->addWidget(fields_[5], 1, 2);
    origin->addWidget(pick_, 1, 3);
    origin->addWidget(new QLabel(Translate(kTextRotation), group), 2, 0);
    origin->addWidget(fields_[6], 2, 1);

    auto* load = Button(Translate(kTextLoad), this);
    load->setDefault(true);
    merge_ = Button(Translate(kTextMerge), this);
    auto* cancel = Button(Translate(kTextCancel), this);
    auto* add = Button(Translate(kTextAdd), this);
    auto* special = Button(Translate(kTextSpecial), this);
    auto* modify = Button(Translate(kTextModify), this);
    auto* remove = Button(Translate(kTextDelete), this);
    auto* up = Button(QStringLiteral("^"), this);
    auto* down = Button(QStringLiteral("v"), this);

    auto* edits = new QHBoxLayout;
    for (QPushButton* b : {add, special, modify, remove, up, down})
        edits->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    left->addLayout(edits);
    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 0, Qt::AlignHCenter);
    right->addLayout(values);
    right->addWidget(group);
    right->addStretch(1);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    for (QPushButton* b : {load, merge_, cancel})
        closing->addWidget(b);
    right->addLayout(closing);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(load, &QPushButton::clicked, this, [this] { OnLoad(); });
    connect(merge_, &QPushButton::clicked, this, &CStandardDlg::OnMerge);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &CStandardDlg::OnAdd);
    connect(special, &QPushButton::clicked, this, &CStandardDlg::OnSpecial);
    connect(modify, &QPushButton::clicked, this, &CStandardDlg::OnModify);
    connect(remove, &QPushButton::clicked, this, &CStandardDlg::OnDelete);
    connect(up, &QPushButton::clicked, this, [this] { OnMove(StandardCatalogue::Direction::Up); });
    connect(down, &QPushButton::clicked, this, [this] { OnMove(StandardCatalogue::Direction::Down); });
    connect(pick_, &QPushButton::clicked, this, &CStandardDlg::OnPickOrigin);
    connect(secondaryBox_, &QCheckBox::toggled, this, [this] { FollowSecondary(); });
    // The preview check bypasses ShowFields: it sets the browser's flag and repaints only the
    // frame.
    connect(previewBox_, &QCheckBox::toggled, this, [this](bool on) {
        browser_.preview = on;
        preview_->SetShown(on);
    });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &CStandardDlg::OnSelectionChanged);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnDoubleClicked(item); });
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &CStandardDlg::ShowPopup);

    // BuildTree runs with filling_ set, so no selection signal reaches the browser. ShowFields
    // then shows what Open left.
    BuildTree();
    ShowFields();
}

// Hands the browser back the asker it had before this dialog, so the browser never keeps a pointer
// to the destroyed qtFiles_.
CStandardDlg::~CStandardDlg()
{
    browser_.SetFileAsker(browserFiles_);
}

// An index out of range gives null, including -1 for none or for a top-level entry's parent.
QTreeWidgetItem* CStandardDlg::ItemOf(int n) const
{
    return n >= 0 && n < int(items_.size()) ? items_[std::size_t(n)] : nullptr;
}

bool CStandardDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the selected item deselects it, so that Add then adds at
    // the top level.
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    // Only left-button presses and double clicks on an item in the viewport are handled here;
    // everything else goes on to the default handling.
    if (watched != tree_->viewport() || (!press && !doubleClick))
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* item = tree_->itemAt(mouse->position().toPoint());
    if (mouse->button() != Qt::LeftButton || !item)
        return QDialog::eventFilter(watched, event);
    if (press) {
        // The item is remembered only when the press hit the already selected one. The dimensions
        // and secondary check are saved first, because clearing the selection runs
        // OnSelectionChanged, and a later Select would clear the check and re-read the file.
        pressedSelected_ = item == ItemOf(browser_.Selected()) ? item : nullptr;
        if (pressedSelected_) {
            pressedDimensions_ = browser_.dimensions;
            pressedSecondary_ = browser_.secondary;
            tree_->clearSelection();
            tree_->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
            // A press on the item's arrow is the tree's: it opens or closes
            // the folder (and selects nothing).
            if (!tree_->visualItemRect(item).contains(mouse->position().toPoint())) {
                // The press is passed on, so the tree opens or closes the folder; the deselection
                // made above stays.
                pressedSelected_ = nullptr;
                return QDialog::eventFilter(watched, event);
            }
            // Consumed, so the tree does not select the item again.
            return true;
        }
    } else if (item == pressedSelected_) {
        // The press before deselected it: the tree would take this for a
        // press, so the double click is handled here.
        pressedSelected_ = nullptr;
        // The folder is toggled here, since the tree never sees this double click.
        if (browser_.Catalogue().Entry(item->data(0, Qt::UserRole).toInt()).type == CatalogueEntry::Folder)
            item->setExpanded(!item->isExpanded());
        // Selected again as it was: the values typed and the secondary check
        // stand, rather than the file's values read anew.
        tree_->setCurrentItem(item);
        // This must follow setCurrentItem, whose selection signal has just re-read the file's
        // values through OnSelectionChanged.
        browser_.dimensions = pressedDimensions_;
        browser_.SetSecondary(pressedSecondary_);
        ShowFields();
        // OnDoubleClicked finds the item already selected and, for a standard, loads with
        // doubleClick true.
        OnDoubleClicked(item);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CStandardDlg::BuildTree()
{
    filling_ = true;
    tree_->clear();
    items_.clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon standardIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const StandardCatalogue& catalogue = browser_.Catalogue();
    for (int n = 0; n < catalogue.GetCount(); ++n) {
        const CatalogueEntry& entry = catalogue.Entry(n);
        // A parent of -1, or a parent index that has no item yet, puts the entry at the top level.
        QTreeWidgetItem* parent = ItemOf(entry.parent);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        item->setText(0, entry.name);
        item->setIcon(0, entry.type == CatalogueEntry::Folder ? folderIcon : standardIcon);
        // The catalogue index stored as user data is how selection and double click map an item
        // back to its entry.
        item->setData(0, Qt::UserRole, n);
        items_.push_back(item);
    }
    filling_ = false;
}

// For an index with an item, setCurrentItem runs OnSelectionChanged, which selects the entry in
// the browser and shows its fields. For -1 the browser is cleared directly, because after a
// rebuild the tree has no selection to clear, and so no signal would fire.
void CStandardDlg::Reselect(int n)
{
    if (QTreeWidgetItem* item = ItemOf(n)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    } else {
        tree_->clearSelection();
        browser_.Select(-1);
        ShowFields();
    }
}

// The first selected item decides, since QTreeWidget selects single items by default; an empty
// selection gives -1.
void CStandardDlg::OnSelectionChanged()
{
    if (filling_)
        return;
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    browser_.Select(selected.isEmpty() ? -1 : selected.front()->data(0, Qt::UserRole).toInt());
    ShowFields();
}

// Reached from the tree's double-click signal and from eventFilter. Selecting here first covers a
// double click on an item that is not yet selected.
void CStandardDlg::OnDoubleClicked(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int n = item->data(0, Qt::UserRole).toInt();
    if (browser_.Selected() != n) {
        tree_->setCurrentItem(item);
        browser_.Select(n);
        ShowFields();
    }
    // A folder opens or closes (the tree does that); a standard loads.
    if (browser_.StandardSelected())
        OnLoad(true);
}

void CStandardDlg::ShowFields()
{
    // Set while filling, so the toggled signals raised by setChecked do not run FollowSecondary
    // partway through.
    filling_ = true;
    const double numbers[] = {browser_.dimensions.a, browser_.dimensions.b, browser_.dimensions.h,
                              browser_.dimensions.matThick};
    for (int i = 0; i < 4; ++i)
        fields_[std::size_t(i)]->setText(NumberText(numbers[i]));
    fields_[4]->setText(browser_.OriginX());
    fields_[5]->setText(browser_.OriginY());
    fields_[6]->setText(browser_.Rotation());
    // A value longer than its field shows from its start: "210.000000" must
    // not read as "10.000000".
    for (QLineEdit* field : fields_)
        field->setCursorPosition(0);
    previewBox_->setChecked(browser_.preview);
    secondaryBox_->setChecked(browser_.secondary);
    secondaryBox_->setEnabled(browser_.SecondaryBoxEnabled());
    merge_->setEnabled(browser_.MergeEnabled());
    for (int i = 4; i < 7; ++i)
        fields_[std::size_t(i)]->setEnabled(browser_.OriginFieldsEnabled());
    // The pick button also needs a drawing, since PickOrigin gives no choice without one.
    pick_->setEnabled(browser_.OriginFieldsEnabled() && browser_.WithDocument());
    preview_->SetPicture(browser_.PreviewFile(), browser_.preview);
    filling_ = false;
}

// Runs on each field's editingFinished and before each closing action, so the browser holds what
// was typed even if the focus never left a field.
void CStandardDlg::ReadFields()
{
    if (filling_)
        return;
    // A text that is no number (yet) leaves the dimension as it was.
    double* const dimensions[] = {&browser_.dimensions.a, &browser_.dimensions.b, &browser_.dimensions.h,
                                  &browser_.dimensions.matThick};
    for (int i = 0; i < 4; ++i)
        (void)ReadNumber(fields_[std::size_t(i)], *dimensions[i]);
    browser_.OriginX() = fields_[4]->text();
    browser_.OriginY() = fields_[5]->text();
    browser_.Rotation() = fields_[6]->text();
}

void CStandardDlg::FollowSecondary()
{
    if (filling_)
        return;
    // The fields are read before SetSecondary because ShowFields then overwrites every field from
    // the browser; text typed but not yet committed would otherwise be lost.
    ReadFields();
    browser_.SetSecondary(secondaryBox_->isChecked());
    ShowFields();
}

void CStandardDlg::Close(const std::optional<StandardChoice>& choice)
{
    // No choice means a refusal that has already been told, and the dialog stays open.
    if (!choice)
        return;
    choice_ = *choice;
    accept();
}

void CStandardDlg::OnLoad(bool doubleClick)
{
    // A cleared or half-typed dimension would give the standard 0.
    if (browser_.StandardSelected() && !NumbersOrSay({fields_[0], fields_[1], fields_[2], fields_[3]}))
        return;
    // The number check runs only with a standard selected, so a folder still reaches Load and its
    // message 433.
    ReadFields();
    Close(browser_.Load(doubleClick));
}

void CStandardDlg::OnMerge()
{
    // Checked only when Merge is possible; otherwise Merge itself reports the refusal.
    if (browser_.MergeEnabled() && !NumbersOrSay({fields_[0], fields_[1], fields_[2], fields_[3]}))
        return;
    ReadFields();
    Close(browser_.Merge());
}

void CStandardDlg::OnPickOrigin()
{
    // The texts are read first, so the origin typed so far is kept in BrowserMemory across the
    // pick.
    ReadFields();
    Close(browser_.PickOrigin());
}

void CStandardDlg::OnAdd()
{
    // The new entry's parent comes from ParentForAdd, so the selection at this moment decides
    // where it goes. On -1, Reselect clears the selection.
    CStdPropDlg entry(browser_, EntryFields{}, true, this);
    if (entry.exec() != QDialog::Accepted)
        return;
    const int n = browser_.Add(entry.Fields());
    BuildTree();
    Reselect(n);
}

void CStandardDlg::OnSpecial()
{
    ExtendedEntryEdit entry{browser_.CataloguePath(), Translate(kTextNewExtended), QString(), QString()};
    // On a cancel n stays the current selection, and Reselect keeps the tree on it; the tree is
    // rebuilt only after an add.
    int n = browser_.Selected();
    if (EditExtendedStandard(this, browser_.StartFolder(), entry, true)) {
        n = browser_.AddExtended(entry.name, entry.file, entry.bitmap);
        BuildTree();
    }
    Reselect(n);
}

void CStandardDlg::OnModify()
{
    const CatalogueEntry* selected = browser_.SelectedEntry();
    if (!selected)
        return;
    const int n = browser_.Selected();
    // Extended standards open their own editor; other entries open the entry dialog.
    if (selected->type == CatalogueEntry::ExtendedStandard) {
        ExtendedEntryEdit entry{browser_.CataloguePath(), selected->name, selected->file, selected->bitmap};
        if (EditExtendedStandard(this, browser_.StartFolder(), entry, false))
            (void)browser_.ModifySelected(entry.name, entry.file, entry.bitmap);
    } else {
        // pickedExtension is left empty, and only the name, file and bitmap go back to the
        // catalogue, so the type does not change.
        CStdPropDlg dialog(browser_, {selected->type, selected->name, selected->file, selected->bitmap, {}}, false, this);
        if (dialog.exec() == QDialog::Accepted) {
            const EntryFields fields = dialog.Fields();
            (void)browser_.ModifySelected(fields.name, fields.file, fields.bitmap);
        }
    }
    // Only the item's text is renewed, not the whole tree, since modifying keeps positions and
    // parents.
    if (QTreeWidgetItem* item = ItemOf(n))
        item->setText(0, browser_.Catalogue().Entry(n).name);
    // This runs on every path, also after a cancel, so the fields show the file's values and the
    // secondary check is cleared.
    browser_.Select(n);
    ShowFields();
}

void CStandardDlg::OnDelete()
{
    if (!browser_.DeleteSelected())
        return;
    // Entries after the removed one move up, and its descendants are gone, so the tree is rebuilt
    // and nothing is selected.
    BuildTree();
    Reselect(-1);
}

void CStandardDlg::OnMove(StandardCatalogue::Direction direction)
{
    if (!browser_.MoveSelected(direction))
        return;
    // The browser already holds the moved index. It is read here and reselected after the rebuild,
    // which leaves the tree with no selection.
    const int n = browser_.Selected();
    BuildTree();
    Reselect(n);
}

void CStandardDlg::ShowPopup(const QPoint& at)
{
    // The menu opens only over an item, and its actions act on the browser's selection.
    if (!tree_->itemAt(at))
        return;
    QMenu menu(this);
    menu.addAction(Translate(kTextPopupAdd), this, &CStandardDlg::OnAdd);
    menu.addAction(Translate(kTextPopupModify), this, &CStandardDlg::OnModify);
    menu.addAction(Translate(kTextPopupDelete), this, &CStandardDlg::OnDelete);
    menu.exec(tree_->viewport()->mapToGlobal(at));
}

StandardChoice RunStandardBrowser(QWidget* parent, StandardBrowser& browser)
{
    // Blocks until the dialog closes, then returns whatever choice_ holds: the choice stored by
    // Close, or its initial value after Cancel.
    CStandardDlg dialog(browser, parent);
    dialog.exec();
    return dialog.Choice();
}

} // namespace dlg
