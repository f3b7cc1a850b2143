/*
 * Runs the die-board dialog on a layer. The constructor builds a working copy of the layer's
 * board, or a fresh board, for the preview, and opens a DieBoardForm from the memory and the
 * board's values. It then builds every widget from that form. Each edit writes into the form,
 * re-shows the fields the form may have changed, and calls RefreshPreview, which reads all fields
 * back, writes the form into the copy and redraws. OK, Split and Delete act on the real layer
 * inside undo transactions. Every way out passes through done(), which saves the form into the
 * memory.
 */
#include "dlg/layout/WoodDlg.h"

#include "display/DrawContext.h"
#include "dlg/common/NamedWidgets.h"
#include "dlg/common/NumberFields.h"
#include "document/MorvekDoc.h"
#include "element/Wood.h"
#include "gui/QtDevice.h"
#include "options/LanguageTable.h"
#include "options/Options.h"
#include "platform/CFormat.h"
#include "platform/Prompt.h"
#include "section/Section.h"
#include "section/SectionBoardLayout.h"
#include "edit/SectionExplosion.h"
#include "section/UndoTransaction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dlg {

namespace {

// Line type whose pen the preview selects before drawing the board.
constexpr int kBoardLineType = 122; // "wood_frame"
// The spacing of the outline's gaps in the preview (the board itself gets
// the section's own).
constexpr double kPreviewGapSpacing = 300.0;
// The labels of the five knife values, and of the side rows: the list
// shows left, right, top, bottom, which are the run's first, third, second
// and fourth text.
constexpr TextIdRange kTextKnifeValues{514, 5};
constexpr TextIdRange kTextSideRows{805, 4};
constexpr std::array<int, DieBoardForm::kRows> kSideRowText{0, 2, 1, 3};
// Maps widget order (left, right, top, bottom) to WoodValues side indices. distances_[i] and its
// handler reach form_.distances only through this table, so widget order and storage order may
// differ.
constexpr int kSides[4] = {WoodValues::SideLeft, WoodValues::SideRight, WoodValues::SideTop, WoodValues::SideBottom};

QString Fixed(const char* format, double value)
{
    return platform::cformat(format, value);
}

} // namespace

// The working copy of the board, fitted into the widget on the options'
// background.
class BoardPreview : public QWidget {
public:
    // Holds only a reference to the dialog's working copy, not ownership. The copy must exist
    // whenever a paint event arrives.
    BoardPreview(CWood& board, const COptions* options, QWidget* parent)
        : QWidget(parent), board_(board), options_(options)
    {
        setObjectName(QStringLiteral("WoodPreview"));
        setMinimumSize(320, 320);
    }

protected:
    // Paints into an off-screen QtDevice of the widget's size at the screen's pixel ratio:
    // background first, then the board pen, then the board fitted into the whole widget. Only then
    // is the buffer copied onto the widget in one blit.
    void paintEvent(QPaintEvent*) override
    {
        const double ratio = devicePixelRatioF();
        gui::QtDevice buffer(width(), height(), ratio);
        // The hatch of the layout area shows the background between its
        // strokes.
        (void)buffer.setBkMode(platform::BackgroundMode::Transparent);
        // Without options there is no background fill and no board pen; the board draws with the
        // device's default pen.
        if (options_) {
            (void)options_->PaintBackground(&buffer, 0, 0, width(), height());
            options_->SelectLineTypePen(buffer, kBoardLineType);
        }
        DrawContext dc(&buffer, CInstance(true), false, false, {0, 0});
        (void)board_.DrawFitted(dc, {0, 0, width(), height()}); // 0: a board without extent shows nothing
        gui::QtDevice target(this);
        target.bitBlt(0, 0, width(), height(), buffer, 0, 0);
    }

private:
    CWood& board_;
    const COptions* options_;
};

// form_ must be opened before any widget is built, because the side list's check marks and the
// symmetric box read it on creation. Values are filled in at the end with setText and setChecked.
// These do not emit textEdited or clicked, so the handlers connected above do not run while the
// dialog fills itself.
CWoodDlg::CWoodDlg(CMorvekDoc& doc, Section& layer, CWood* board, DieBoardMemory& memory, QWidget* parent)
    : QDialog(parent), doc_(doc), layer_(layer), board_(board), memory_(memory)
{
    setObjectName(QStringLiteral("WoodDlg"));
    setWindowTitle(Translate(kTextCaption));

    // The working copy only feeds the preview.
    copy_ = board ? std::make_unique<CWood>(*board)
                  : std::make_unique<CWood>(layer.GetNodeTable(), layer.GetOptions(), 0, &layer.GetBoardLayout());
    copy_->SetPreview(true);
    copy_->SetDimensionPreview(true);
    const COptions* options = layer.GetOptions();
    // The preview colour is the background colour with its three colour bytes inverted, i.e. its
    // complement. Without options it is the complement of 0.
    copy_->SetPreviewColour(static_cast<platform::ColorRef>((options ? options->GetBackgroundColour() : 0) ^ 0x00FFFFFF));
    copy_->SetHighlightedDimension(0);
    // The layout the board frames: its box over every placement.
    const WoodBox client = copy_->GetElementsBorders();
    // The client size is the extent of that box, e.g. a box from minX 10 to maxX 310 gives a width
    // of 300. The form receives null board values when the layer has no board.
    form_.Open(memory, board ? &board->Values() : nullptr, copy_->Values(), client.maxX - client.minX,
               client.maxY - client.minY);

    // --- the layout, the distances and the size -------------------------------------
    clientWidth_ = NumberEdit(QStringLiteral("ClientWidth"));
    clientHeight_ = NumberEdit(QStringLiteral("ClientHeight"));
    // The layout's size is only shown; it comes from the elements, not from typing.
    clientWidth_->setReadOnly(true);
    clientHeight_->setReadOnly(true);
    auto* clientLayout = new QGridLayout;
    clientLayout->addWidget(new QLabel(Translate(kTextClientWidth), this), 0, 0);
    clientLayout->addWidget(clientWidth_, 0, 1);
    clientLayout->addWidget(new QLabel(Translate(kTextClientHeight), this), 1, 0);
    clientLayout->addWidget(clientHeight_, 1, 1);

    auto* distanceGroup = new QGroupBox(Translate(kTextDistanceGroup), this);
    auto* distanceLayout = new QGridLayout(distanceGroup);
    const int distanceTexts[4] = {kTextLeft, kTextRight, kTextTop, kTextBottom};
    const char* distanceNames[4] = {"Left", "Right", "Top", "Bottom"};
    // Two per row: side/2 gives the row and (side%2)*2 the column, so left and right fill row 0,
    // top and bottom fill row 1, each label with its field to its right.
    for (int side = 0; side < 4; ++side) {
        auto* edit = NumberEdit(QString::fromLatin1(distanceNames[side]));
        distances_[static_cast<std::size_t>(side)] = edit;
        distanceLayout->addWidget(new QLabel(Translate(distanceTexts[side]), distanceGroup), side / 2, (side % 2) * 2);
        distanceLayout->addWidget(edit, side / 2, (side % 2) * 2 + 1);
        // Unreadable text leaves the form untouched. EditDistance may change the size and the
        // centring flags, so both are re-shown. The distances are not re-shown, so the text being
        // typed is not overwritten.
        connect(edit, &QLineEdit::textEdited, this, [this, side, edit] {
            double value = 0.0;
            if (!ReadNumber(edit, value))
                return;
            form_.EditDistance(kSides[side], value);
            centreH_->setChecked(form_.centreHorizontally);
            centreV_->setChecked(form_.centreVertically);
            ShowSize();
            RefreshPreview();
        });
    }

    auto* sizeGroup = new QGroupBox(Translate(kTextSizeGroup), this);
    auto* sizeLayout = new QGridLayout(sizeGroup);
    width_ = NumberEdit(QStringLiteral("Width"));
    height_ = NumberEdit(QStringLiteral("Height"));
    centreH_ = new QCheckBox(Translate(kTextCentreHorizontally), sizeGroup);
    centreH_->setObjectName(QStringLiteral("CentreHorizontally"));
    centreV_ = new QCheckBox(Translate(kTextCentreVertically), sizeGroup);
    centreV_->setObjectName(QStringLiteral("CentreVertically"));
    sizeLayout->addWidget(new QLabel(Translate(kTextWidth), sizeGroup), 0, 0);
    sizeLayout->addWidget(width_, 0, 1);
    sizeLayout->addWidget(centreH_, 0, 2);
    sizeLayout->addWidget(new QLabel(Translate(kTextHeight), sizeGroup), 1, 0);
    sizeLayout->addWidget(height_, 1, 1);
    sizeLayout->addWidget(centreV_, 1, 2);
    // w and h start from the form's values. If either field cannot be read, only the centring
    // boxes reach the form. ReadNumber short-circuits, so with an unreadable width the height is
    // not read at all.
    const auto sizeEdited = [this] {
        double w = form_.width;
        double h = form_.height;
        const bool readable = ReadNumber(width_, w) && ReadNumber(height_, h);
        form_.centreHorizontally = centreH_->isChecked();
        form_.centreVertically = centreV_->isChecked();
        if (!readable)
            return;
        form_.EditSize(w, h);
        // A negative typed size is replaced by 0 in its field; the form's value is whatever
        // EditSize kept.
        if (w < 0.0)
            width_->setText(QStringLiteral("0"));
        if (h < 0.0)
            height_->setText(QStringLiteral("0"));
        ShowDistances();
        ShowRadius();
        RefreshPreview();
    };
    connect(width_, &QLineEdit::textEdited, this, sizeEdited);
    connect(height_, &QLineEdit::textEdited, this, sizeEdited);
    connect(centreH_, &QCheckBox::clicked, this, sizeEdited);
    connect(centreV_, &QCheckBox::clicked, this, sizeEdited);

    // --- the corners, the centre line, the lock ---------------------------------------------
    fillet_ = new QCheckBox(Translate(kTextFillet), this);
    fillet_->setObjectName(QStringLiteral("Fillet"));
    radius_ = NumberEdit(QStringLiteral("Radius"));
    auto* filletLayout = new QHBoxLayout;
    filletLayout->addWidget(fillet_);
    filletLayout->addWidget(new QLabel(Translate(kTextRadius), this));
    filletLayout->addWidget(radius_);
    // Any radius typed while the box was off is taken before the switch, so turning the fillet on
    // uses it.
    connect(fillet_, &QCheckBox::clicked, this, [this](bool on) {
        double typed = form_.radius;
        if (ReadNumber(radius_, typed))
            form_.radius = typed;
        form_.SetFillet(on);
        radius_->setEnabled(on);
        ShowRadius();
        RefreshPreview();
    });
    connect(radius_, &QLineEdit::textEdited, this, [this] {
        double typed = 0.0;
        if (!ReadNumber(radius_, typed))
            return;
        form_.radius = typed;
        // ClampRadius may change the value. The field is rewritten only then, so ordinary typing
        // keeps its text and caret.
        form_.ClampRadius(true);
        if (form_.radius != typed)
            ShowRadius();
        RefreshPreview();
    });
    // RememberRadius runs only when editing ends, not on every keystroke.
    connect(radius_, &QLineEdit::editingFinished, this, [this] { form_.RememberRadius(); });

    auto* centreGroup = new QGroupBox(Translate(kTextCentreLine), this);
    auto* centreLayout = new QGridLayout(centreGroup);
    auto* centreRadios = new QButtonGroup(this);
    // A compass: the radio of each edge where that edge is.
    const int cells[4][2] = {{1, 0}, {0, 1}, {1, 2}, {2, 1}}; // left, top, right, bottom
    // Button ids are p+1, so left is 1, top 2, right 3, bottom 4. These match form_.centreLine,
    // which the opening code checks against the range 1 to 4.
    for (int p = 0; p < 4; ++p) {
        auto* radio = new QRadioButton(centreGroup);
        radio->setObjectName(QStringLiteral("CentreLine%1").arg(p + 1));
        centreLine_[static_cast<std::size_t>(p)] = radio;
        centreRadios->addButton(radio, p + 1);
        centreLayout->addWidget(radio, cells[p][0], cells[p][1], Qt::AlignCenter);
    }
    notchWidth_ = NumberEdit(QStringLiteral("NotchWidth"));
    notchDepth_ = NumberEdit(QStringLiteral("NotchDepth"));
    centreLayout->addWidget(new QLabel(Translate(kTextNotchWidth), centreGroup), 0, 3);
    centreLayout->addWidget(notchWidth_, 0, 4);
    centreLayout->addWidget(new QLabel(Translate(kTextNotchDepth), centreGroup), 1, 3);
    centreLayout->addWidget(notchDepth_, 1, 4);
    // Turning the centre line can change both the distances and the size, so both are re-shown
    // from the form.
    connect(centreRadios, &QButtonGroup::idClicked, this, [this](int position) {
        form_.TurnCentreLine(position);
        ShowDistances();
        ShowSize();
        RefreshPreview();
    });

    lock_ = new QCheckBox(Translate(kTextLock), this);
    lock_->setObjectName(QStringLiteral("Lock"));
    // The fields are read first so that SetLock works with what is typed now, given the layout's
    // current box. FollowLock then enables or disables the size fields to match.
    connect(lock_, &QCheckBox::clicked, this, [this](bool on) {
        (void)ReadFields(false);
        form_.SetLock(on, copy_->GetElementsBorders());
        ShowSize();
        FollowLock();
        RefreshPreview();
    });

    // --- the tabs ---------------------------------------------------------------------------
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));

    auto* knivesPage = new QWidget(tabs_);
    auto* knivesLayout = new QGridLayout(knivesPage);
    knivesOn_ = new QCheckBox(Translate(kTextKnivesOn), knivesPage);
    knivesOn_->setObjectName(QStringLiteral("KnivesOn"));
    knivesLayout->addWidget(knivesOn_, 0, 0, 1, 2);
    // Knife rows start at grid row 1 below the check box. The stretch on row 6 keeps the five rows
    // at the top.
    for (int i = 0; i < 5; ++i) {
        auto* edit = NumberEdit(QStringLiteral("Knife%1").arg(i + 1));
        knives_[static_cast<std::size_t>(i)] = edit;
        knivesLayout->addWidget(new QLabel(Translate(kTextKnifeValues.At(i)), knivesPage), i + 1, 0);
        knivesLayout->addWidget(edit, i + 1, 1);
        // Only a redraw; RefreshPreview reads the knife fields itself.
        connect(edit, &QLineEdit::textEdited, this, [this] { RefreshPreview(); });
    }
    knivesLayout->setRowStretch(6, 1);
    // Disabled knife fields are skipped by ReadFields, so the form keeps their last values while
    // knives are off.
    connect(knivesOn_, &QCheckBox::clicked, this, [this](bool on) {
        for (QLineEdit* edit : knives_)
            edit->setEnabled(on);
        RefreshPreview();
    });
    tabs_->addTab(knivesPage, Translate(kTextKnivesTab));

    auto* sidesPage = new QWidget(tabs_);
    auto* sidesLayout = new QGridLayout(sidesPage);
    sideList_ = new QTreeWidget(sidesPage);
    sideList_->setObjectName(QStringLiteral("SideList"));
    sideList_->setColumnCount(1);
    sideList_->setHeaderLabels({Translate(kTextSideColumn)});
    sideList_->setRootIsDecorated(false);
    // Rows are created with their check states before itemChanged is connected, so filling them
    // calls no CheckRow.
    for (int row = 0; row < DieBoardForm::kRows; ++row) {
        auto* item = new QTreeWidgetItem(sideList_, {Translate(kTextSideRows.At(kSideRowText[static_cast<std::size_t>(row)]))});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, form_.sides[static_cast<std::size_t>(row)].on ? Qt::Checked : Qt::Unchecked);
    }
    d0_ = new QLineEdit(sidesPage);
    d0_->setObjectName(QStringLiteral("D0"));
    deltaD_ = new QLineEdit(sidesPage);
    deltaD_->setObjectName(QStringLiteral("DeltaD"));
    l_ = new QLineEdit(sidesPage);
    l_->setObjectName(QStringLiteral("L"));
    // The row's numbers are their texts' leading numbers: no decimal comma
    // is typed into them, or a 12,5 shown would give 12.
    for (QLineEdit* edit : {d0_, deltaD_, l_})
        MakeDoubleField(edit);
    kind_ = new QComboBox(sidesPage);
    kind_->setObjectName(QStringLiteral("Kind"));
    // Index 0 is the T kind and index 1 the L kind. StoreRow passes 1 for L, and ShowRow selects
    // index 1 when the record is oneSidedTick.
    kind_->addItems({QStringLiteral(" T "), QStringLiteral(" L ")});
    option_ = new QCheckBox(Translate(kTextSideOption), sidesPage);
    option_->setObjectName(QStringLiteral("SideOption"));
    symmetric_ = new QCheckBox(QStringLiteral("Symetric"), sidesPage);
    symmetric_->setObjectName(QStringLiteral("Symmetric"));
    symmetric_->setChecked(form_.symmetric);
    sidesLayout->addWidget(sideList_, 0, 0, 6, 1);
    sidesLayout->addWidget(new QLabel(QStringLiteral(" D0"), sidesPage), 0, 1);
    sidesLayout->addWidget(d0_, 0, 2);
    sidesLayout->addWidget(new QLabel(QStringLiteral("deltaD"), sidesPage), 1, 1);
    sidesLayout->addWidget(deltaD_, 1, 2);
    sidesLayout->addWidget(new QLabel(QStringLiteral(" L"), sidesPage), 2, 1);
    sidesLayout->addWidget(l_, 2, 2);
    sidesLayout->addWidget(kind_, 3, 1, 1, 2);
    sidesLayout->addWidget(option_, 4, 1, 1, 2);
    sidesLayout->addWidget(symmetric_, 5, 1, 1, 2);
    for (QLineEdit* edit : {d0_, deltaD_, l_})
        connect(edit, &QLineEdit::textEdited, this, [this] {
            StoreRow();
            RefreshPreview();
        });
    connect(kind_, &QComboBox::activated, this, [this] {
        StoreRow();
        RefreshPreview();
    });
    connect(option_, &QCheckBox::clicked, this, [this] {
        StoreRow();
        RefreshPreview();
    });
    // The old row is stored first, while row_ still names it, and only then does row_ move. A null
    // current item gives index -1, which is clamped to row 0.
    connect(sideList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem*) {
        StoreRow();
        row_ = std::max(sideList_->indexOfTopLevelItem(now), 0);
        ShowRow(row_);
    });
    // The form decides what a check does (a symmetric partner may follow). ShowRow then resets
    // every mark under a signal blocker, so this handler does not run again.
    connect(sideList_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        const int row = sideList_->indexOfTopLevelItem(item);
        if (row < 0)
            return;
        form_.CheckRow(row, item->checkState(0) == Qt::Checked);
        ShowRow(row_);
        RefreshPreview();
    });
    connect(symmetric_, &QCheckBox::clicked, this, [this](bool on) {
        // The pair takes what the row shows now: ticking the box must not
        // swap the fields for the partner's values and lose what was typed.
        form_.SetSymmetric(on);
        StoreRow();
        ShowRow(row_);
        RefreshPreview();
    });
    tabs_->addTab(sidesPage, Translate(kTextSidesTab));

    auto* textPage = new QWidget(tabs_);
    auto* textLayout = new QGridLayout(textPage);
    text_ = new QLineEdit(textPage);
    text_->setObjectName(QStringLiteral("BoardText"));
    textSize_ = new QLineEdit(textPage);
    textSize_->setObjectName(QStringLiteral("TextSize"));
    textHeight_ = new QLineEdit(textPage);
    textHeight_->setObjectName(QStringLiteral("TextHeight"));
    textDistance_ = new QLineEdit(textPage);
    textDistance_->setObjectName(QStringLiteral("TextDistance"));
    MakeIntField(textSize_);
    MakeDoubleField(textHeight_);
    MakeDoubleField(textDistance_);
    // The eight places clockwise round a small frame, from the top left.
    auto* places = new QGridLayout;
    places->setContentsMargins(0, 0, 16, 0);
    const int placeCells[8][2] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 1}, {2, 0}, {1, 0}};
    // Box p is form_.text.positions[p]; the cell table puts it in its place round the frame.
    for (int p = 0; p < 8; ++p) {
        auto* box = new QCheckBox(textPage);
        box->setObjectName(QStringLiteral("TextPosition%1").arg(p));
        positions_[static_cast<std::size_t>(p)] = box;
        places->addWidget(box, placeCells[p][0], placeCells[p][1], Qt::AlignCenter);
    }
    auto* frame = new QFrame(textPage);
    frame->setFrameShape(QFrame::Box);
    frame->setMinimumSize(60, 40);
    // The frame fills the middle two-by-two cells, so the eight boxes ring it.
    places->addWidget(frame, 1, 1, 2, 2);
    textLayout->addLayout(places, 0, 0, 4, 1);
    textLayout->addWidget(new QLabel(Translate(kTextBoardText), textPage), 0, 1);
    textLayout->addWidget(text_, 0, 2);
    textLayout->addWidget(new QLabel(Translate(kTextTextSize), textPage), 1, 1);
    textLayout->addWidget(textSize_, 1, 2);
    textLayout->addWidget(new QLabel(Translate(kTextTextHeight), textPage), 2, 1);
    textLayout->addWidget(textHeight_, 2, 2);
    textLayout->addWidget(new QLabel(Translate(kTextTextDistance), textPage), 3, 1);
    textLayout->addWidget(textDistance_, 3, 2);
    tabs_->addTab(textPage, Translate(kTextTextTab));

    // --- buttons and the whole --------------------------------------------------------------
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Translate(kTextOk), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Ok"));
    QPushButton* split = buttons->addButton(Translate(kTextSplit), QDialogButtonBox::ActionRole);
    split->setObjectName(QStringLiteral("Split"));
    QPushButton* remove = buttons->addButton(Translate(kTextDeleteBoard), QDialogButtonBox::ActionRole);
    remove->setObjectName(QStringLiteral("DeleteBoard"));
    remove->setEnabled(board_ != nullptr); // nothing to delete in a layer without a board
    buttons->addButton(Translate(kTextCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Split and DeleteBoard end the dialog themselves, through QDialog::accept or done.
    connect(split, &QPushButton::clicked, this, &CWoodDlg::Split);
    connect(remove, &QPushButton::clicked, this, &CWoodDlg::DeleteBoard);

    // Two columns of fields beside the preview, the tabs below them.
    auto* sizes = new QVBoxLayout;
    sizes->addLayout(clientLayout);
    sizes->addWidget(distanceGroup);
    sizes->addWidget(sizeGroup);
    auto* edges = new QVBoxLayout;
    edges->addLayout(filletLayout);
    edges->addWidget(centreGroup);
    edges->addWidget(lock_);
    edges->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(sizes);
    columns->addLayout(edges);
    auto* fields = new QVBoxLayout;
    fields->addLayout(columns);
    fields->addWidget(tabs_);
    preview_ = new BoardPreview(*copy_, options, this);
    auto* body = new QHBoxLayout;
    body->addWidget(preview_, 1);
    body->addLayout(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);

    // The knife value being edited is drawn in the selection colour.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        int number = -1;
        for (std::size_t i = 0; i < knives_.size(); ++i)
            if (now == knives_[i])
                number = static_cast<int>(i) + 1;
        if (copy_->GetHighlightedDimension() != number) {
            copy_->SetHighlightedDimension(number);
            preview_->update();
        }
    });

    // --- the values of the opening ----------------------------------------------------------
    clientWidth_->setText(Fixed("%.2f", form_.clientWidth));
    clientHeight_->setText(Fixed("%.2f", form_.clientHeight));
    ShowDistances();
    ShowSize();
    centreH_->setChecked(form_.centreHorizontally);
    centreV_->setChecked(form_.centreVertically);
    fillet_->setChecked(form_.fillet);
    radius_->setEnabled(form_.fillet);
    ShowRadius();
    // A centre line outside 1 to 4 leaves every radio unchecked.
    if (form_.centreLine >= 1 && form_.centreLine <= 4)
        centreLine_[static_cast<std::size_t>(form_.centreLine - 1)]->setChecked(true);
    notchWidth_->setText(Fixed("%.2f", form_.notchWidth));
    notchDepth_->setText(Fixed("%.2f", form_.notchDepth));
    lock_->setChecked(form_.lock);
    FollowLock();
    knivesOn_->setChecked(form_.knivesOn);
    for (std::size_t i = 0; i < knives_.size(); ++i) {
        knives_[i]->setText(DieBoardForm::Trimmed(form_.knives[i]));
        knives_[i]->setEnabled(form_.knivesOn);
    }
    text_->setText(form_.text.text);
    for (std::size_t p = 0; p < positions_.size(); ++p)
        positions_[p]->setChecked(form_.text.positions[p]);
    textSize_->setText(platform::cformat("%i", form_.text.height));
    textHeight_->setText(Fixed("%.3f", form_.text.band));
    textDistance_->setText(Fixed("%.3f", form_.text.offset));
    {
        // The first row's record is shown, not overwritten by the empty
        // fields.
        const QSignalBlocker quiet(sideList_);
        sideList_->setCurrentItem(sideList_->topLevelItem(0));
    }
    // row_ is still 0 here, so the fields show the same row that StoreRow will later write to.
    ShowRow(0);
    RefreshPreview();
}

CWoodDlg::~CWoodDlg()
{
    // The working copy goes before the widgets: focus changes while they
    // go must not reach it.
    disconnect(qApp, nullptr, this, nullptr);
}

// Parented to the dialog; adding it to a layout places it without changing that ownership.
QLineEdit* CWoodDlg::NumberEdit(const QString& name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    MakeDoubleField(edit);
    WidenForNumber(edit);
    return edit;
}

// Only the first unreadable field focuses and warns; each unreadable field keeps its previous form
// value. Width and height are read even when the lock has disabled them. Check boxes and the text
// tab are always copied.
bool CWoodDlg::ReadFields(bool complain)
{
    bool ok = true;
    const auto read = [&](QLineEdit* edit, double& value) {
        if (!edit->isEnabled() && edit != width_ && edit != height_)
            return; // a disabled field keeps the form's value
        double v = 0.0;
        if (ReadNumber(edit, v)) {
            value = v;
        } else if (ok) {
            ok = false;
            if (complain) {
                edit->setFocus();
                platform::warn(Translate(kTextNotANumber));
            }
        }
    };
    for (std::size_t side = 0; side < distances_.size(); ++side)
        read(distances_[side], form_.distances[static_cast<std::size_t>(kSides[side])]);
    read(width_, form_.width);
    read(height_, form_.height);
    read(radius_, form_.radius);
    read(notchWidth_, form_.notchWidth);
    read(notchDepth_, form_.notchDepth);
    for (std::size_t i = 0; i < knives_.size(); ++i)
        read(knives_[i], form_.knives[i]);
    form_.centreHorizontally = centreH_->isChecked();
    form_.centreVertically = centreV_->isChecked();
    form_.fillet = fillet_->isChecked();
    form_.lock = lock_->isChecked();
    form_.knivesOn = knivesOn_->isChecked();
    // The text tab's numbers read without complaint (unreadable: 0).
    form_.text.text = text_->text();
    for (std::size_t p = 0; p < positions_.size(); ++p)
        form_.text.positions[p] = positions_[p]->isChecked();
    form_.text.height = platform::wtoi(textSize_->text());
    form_.text.band = DieBoardForm::Loose(textHeight_->text());
    form_.text.offset = DieBoardForm::Loose(textDistance_->text());
    return ok;
}

void CWoodDlg::ShowDistances()
{
    for (std::size_t side = 0; side < distances_.size(); ++side)
        distances_[side]->setText(DieBoardForm::Trimmed(form_.distances[static_cast<std::size_t>(kSides[side])]));
}

void CWoodDlg::ShowSize()
{
    width_->setText(DieBoardForm::Trimmed(form_.width));
    height_->setText(DieBoardForm::Trimmed(form_.height));
}

void CWoodDlg::ShowRadius()
{
    radius_->setText(DieBoardForm::Trimmed(form_.radius));
}

// Shows the record the form gives for that row, with three decimals, e.g. a start of 2.5 is shown
// as "2.500".
void CWoodDlg::ShowRow(int row)
{
    const WoodSideRecord& r = form_.ShownRow(row);
    d0_->setText(Fixed("%.3f", r.start));
    deltaD_->setText(Fixed("%.3f", r.step));
    l_->setText(Fixed("%.3f", r.offset));
    kind_->setCurrentIndex(r.oneSidedTick ? 1 : 0);
    option_->setChecked(r.centred);
    // The check marks follow the records (a symmetric partner's too).
    const QSignalBlocker quiet(sideList_);
    for (int i = 0; i < DieBoardForm::kRows; ++i)
        sideList_->topLevelItem(i)->setCheckState(
            0, form_.sides[static_cast<std::size_t>(i)].on ? Qt::Checked : Qt::Unchecked);
}

// Always writes to row_, passing the raw texts; the form turns them into numbers. Callers must
// store before changing row_.
void CWoodDlg::StoreRow()
{
    form_.StoreRow(row_, d0_->text(), deltaD_->text(), l_->text(), kind_->currentIndex() == 1 ? 1 : 0,
                   option_->isChecked());
}

// A single switch from the form drives every size field, including the centring boxes.
void CWoodDlg::FollowLock()
{
    const bool on = form_.SizeFieldsEnabled();
    for (QLineEdit* edit : distances_)
        edit->setEnabled(on);
    width_->setEnabled(on);
    height_->setEnabled(on);
    centreH_->setEnabled(on);
    centreV_->setEnabled(on);
}

// The preview gap spacing is set after WriteInto, so it reaches only the copy and never the form
// or the real board. Recalculate runs before the repaint so the drawing uses the new values.
void CWoodDlg::RefreshPreview()
{
    (void)ReadFields(false); // a field without a number keeps its last value
    WoodValues& v = copy_->Values();
    form_.WriteInto(v);
    v.gapSpacing = kPreviewGapSpacing;
    copy_->Recalculate();
    preview_->update();
}

// Order matters: numbers are validated before anything is changed, the current side row is stored,
// and only then does the undo step open.
bool CWoodDlg::Apply()
{
    if (!ReadFields(true))
        return false;
    // The board draws no text box at all for a text taller than its box, and
    // a size of 0 or below gives a text without size or a box off the board.
    const bool textShown = std::find(form_.text.positions.begin(), form_.text.positions.end(), true) !=
                           form_.text.positions.end();
    // Checked only when at least one text position is ticked. E.g. size 5 with height 4.0 is
    // refused as too large; size 0 is refused as not positive.
    if (textShown && (form_.text.height <= 0 || form_.text.height > form_.text.band)) {
        tabs_->setCurrentWidget(textSize_->parentWidget()); // the text tab
        textSize_->setFocus();
        const int refusal = form_.text.height <= 0 ? kTextTextSizeNotPositive : kTextTextTooLarge;
        platform::warn(Translate(refusal));
        return false;
    }
    StoreRow();
    UndoTransaction step(doc_.GetDrawing().Undo(), kTextUndoBoard, &layer_);
    // AddWood receives the four distances from the form together with the form's fillet.
    const ElementIterator made = layer_.AddWood(form_.distances[WoodValues::SideLeft],
                                                form_.distances[WoodValues::SideTop],
                                                form_.distances[WoodValues::SideRight],
                                                form_.distances[WoodValues::SideBottom], form_.BoardFillet());
    auto* board = dynamic_cast<CWood*>(made.Get());
    if (!board)
        return false; // rolled back
    form_.WriteInto(board->Values());
    board->Recalculate();
    // The element's index is kept so that Split can find the board after the dialog has been
    // accepted.
    appliedSlot_ = made.GetIndex();
    step.commit(); // marks the drawing modified
    return true;
}

// A failed Apply keeps the dialog open.
void CWoodDlg::accept()
{
    if (!Apply())
        return;
    QDialog::accept();
}

// The board is applied and the dialog accepted, which saves the memory through done, before the
// outline is split in a second undo step. Calling QDialog::accept directly keeps Apply from
// running twice.
void CWoodDlg::Split()
{
    if (!Apply())
        return;
    QDialog::accept();
    // The board is looked up again by its index; if the index finds no element, nothing is split.
    CElement* board = layer_.GetElement(appliedSlot_);
    if (!board)
        return;
    UndoTransaction step(doc_.GetDrawing().Undo(), kTextSplit, &layer_);
    SectionExplosion target(layer_);
    board->SplitUp(target); // the board is gone afterwards
    step.commit();
}

void CWoodDlg::DeleteBoard()
{
    // The step is opened before DelWood so the removal is recorded in it.
    UndoTransaction step(doc_.GetDrawing().Undo(), kTextUndoBoard, &layer_);
    if (!layer_.DelWood())
        return; // no board: the dialog stays, the empty step goes
    step.commit();
    // Ends through done, so the memory is saved here too.
    done(kDeleted);
}

// accept, reject, Split and Delete all pass through here.
void CWoodDlg::done(int result)
{
    // What the dialog holds now is what a layer without a board opens with
    // next time, whatever the button.
    (void)ReadFields(false);
    StoreRow();
    memory_ = form_.Memory();
    QDialog::done(result);
}

// Opens the dialog on the first element of the current layer that reports IsDieBoard. If no such
// element exists, or it is not a CWood, board stays null and the dialog opens as for a new board.
// Without a current layer it returns Rejected and shows nothing.
int EditDieBoard(QWidget* parent, CMorvekDoc& doc, DieBoardMemory& memory)
{
    Section* layer = doc.GetDrawing().GetCurrentSection();
    if (!layer)
        return QDialog::Rejected;
    CWood* board = nullptr;
    for (CElement* e : *layer) {
        if (e->IsDieBoard()) {
            board = dynamic_cast<CWood*>(e);
            break;
        }
    }
    CWoodDlg dialog(doc, *layer, board, memory, parent);
    return dialog.exec();
}

} // namespace dlg
