/*
 * Builds the one-value dialog's label, edit and default OK button in a vertical layout, fills them
 * from a request, and holds accept back while validation is on and the text is refused.
 */
#include "dlg/common/OneParamDlg.h"

#include "options/LanguageTable.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dlg {

COneParamDlg::COneParamDlg(QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)), edit_(new QLineEdit(this)), ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("OneParamDlg"));
    label_->setObjectName(QStringLiteral("Label1099"));
    edit_->setObjectName(QStringLiteral("Edit1100"));
    // As the default button, OK is pressed by Return in the edit, and that press runs the check in
    // accept.
    ok_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    connect(ok_, &QPushButton::clicked, this, &COneParamDlg::accept);
}

void COneParamDlg::SetRequest(const OneValueRequest& request)
{
    label_->setText(request.label);
    edit_->setText(request.value);
    edit_->selectAll();
    // Read by accept each time OK is pressed.
    skipValidation_ = request.skipValidation;
}

QString COneParamDlg::Label() const
{
    return label_->text();
}

QString COneParamDlg::Value() const
{
    return edit_->text();
}

void COneParamDlg::accept()
{
    if (!skipValidation_ && !IsValueAccepted(edit_->text())) {
        (void)platform::ask(Translate(kTextNotANumber), QString(), platform::PromptButtons::Ok,
                            platform::PromptIcon::Error); // Ok only
        // The dialog stays open with the edit focused for another try.
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace dlg
