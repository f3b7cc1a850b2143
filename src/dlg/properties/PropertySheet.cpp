/*
 * Builds the modal, tabbed properties sheet from a PropertySheetRun: an optional Element page over
 * run.values.common, then the row's detail page. Both pages share one PropertyContext and send
 * endRequested to EndWith, which reads their fields into the run's values before ending with the
 * page's code. OK goes through Checked, which tests number syntax, then each page's Validate, then
 * the run's own. The destructor calls End on each page that exists.
 */
#include "dlg/properties/PropertySheet.h"

#include "dlg/common/NumberFields.h"
#include "dlg/properties/ElementPage.h"
#include "dlg/properties/PropertiesDriver.h"
#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dlg {

PropertySheet::PropertySheet(PropertySheetRun& run, QWidget* parent) : QDialog(parent), run_(run)
{
    setObjectName(QStringLiteral("PropertySheet"));
    setWindowTitle(Translate(PropertiesDriver::kTextCaption));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PropertySheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PropertySheet::reject);

    PropertyContext context;
    context.doc = run.doc;
    context.options = run.options;
    context.element = run.element;
    // A run without a single element is the several-elements case.
    context.several = run.element == nullptr;
    context.afterPick = run.afterPick;
    if (run.elementPage) {
        element_ = new ElementPage(run.values.common, tabs_);
        tabs_->addTab(element_, Translate(element_->CaptionTextId()));
        element_->Begin(context);
        connect(element_, &PropertyPage::endRequested, this, &PropertySheet::EndWith);
        // The pointer is set after the Element page's Begin, so only the detail page receives the
        // common values through the context.
        context.common = &run.values.common;
    }
    // A row with no makePage, such as the spline row, gets no detail tab.
    if (run.detailPage && run.row && run.row->makePage) {
        detail_ = run.row->makePage(run.values, tabs_);
        tabs_->addTab(detail_, Translate(detail_->CaptionTextId()));
        detail_->Begin(context);
        connect(detail_, &PropertyPage::endRequested, this, &PropertySheet::EndWith);
        // Reopening with detailActive shows the detail tab first, instead of the Element tab.
        if (run.detailActive)
            tabs_->setCurrentWidget(detail_);
    }
}

PropertySheet::~PropertySheet()
{
    // The cast gives the initializer list one common type; absent pages are skipped.
    for (PropertyPage* page : {static_cast<PropertyPage*>(element_), detail_})
        if (page)
            page->End();
}

int PropertySheet::Run(PropertySheetRun& run, QWidget* parent)
{
    PropertySheet sheet(run, parent);
    // The sheet lives on the stack, so its destructor ends the pages as soon as exec returns.
    return sheet.exec();
}

void PropertySheet::ReadAll()
{
    for (PropertyPage* page : {static_cast<PropertyPage*>(element_), detail_})
        if (page)
            page->ReadFields();
}

void PropertySheet::EndWith(int code)
{
    // Split up takes what the pages show, so their values are checked as
    // for OK.
    if (code == propend::kSplitUp && !Checked())
        return;
    // Fields are read before done, so the run's values keep what was typed when a pick closes the
    // sheet.
    ReadAll();
    done(code);
}

void PropertySheet::accept()
{
    if (Checked())
        done(propend::kOk);
}

bool PropertySheet::Checked()
{
    // A field left empty or unfinished would be taken as 0 and move a point
    // (or zero a pointage) without a word.
    for (PropertyPage* page : {static_cast<PropertyPage*>(element_), detail_}) {
        if (!page)
            continue;
        // Number syntax is checked on every page before any field is read; the first bad field's
        // tab is brought forward.
        if (QLineEdit* field = FirstWithoutNumber(page->NumberFields())) {
            tabs_->setCurrentWidget(page);
            (void)NumbersOrSay({field});
            return false; // the sheet stays open
        }
    }
    // Values are read only once every number field parses.
    ReadAll();
    QString message;
    // The first message wins: Element page, then detail page, then the run's own check.
    for (PropertyPage* page : {static_cast<PropertyPage*>(element_), detail_})
        if (page && message.isEmpty())
            message = page->Validate();
    if (message.isEmpty())
        message = run_.Validate();
    if (!message.isEmpty()) {
        (void)platform::ask(message, windowTitle(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
        return false; // the sheet stays open
    }
    return true;
}

void PropertySheet::reject()
{
    // Cancel ends without ReadAll, so typed fields are not copied into the values.
    done(propend::kCancel);
}

} // namespace dlg
