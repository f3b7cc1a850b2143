#pragma once
// Answers the variable dialog each time it is shown modally: the n-th
// showing gets the n-th text as its expression and is accepted. Made before
// the click that shows the dialog; Shown() lists the expression each
// showing held when it came up.
#include "dlg/variables/VariableDlg.h"
#include "dlg/variables/VariableEditCtrl.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace test {

class VariablePropScript {
public:
    explicit VariablePropScript(QStringList typed) : typed_(std::move(typed)) { QTimer::singleShot(0, answer_); }
    VariablePropScript(const VariablePropScript&) = delete;
    VariablePropScript& operator=(const VariablePropScript&) = delete;

    const QStringList& Shown() const { return shown_; }

private:
    void Answer()
    {
        auto* prop = qobject_cast<dlg::CVariablePropDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(prop, nullptr) << "no variable dialog for showing " << shown_.size() + 1;
        shown_ << prop->Expression();
        prop->ExpressionField()->SetText(typed_.value(shown_.size() - 1));
        if (shown_.size() < typed_.size())
            QTimer::singleShot(0, answer_);
        prop->accept();
    }

    QStringList typed_;
    QStringList shown_;
    std::function<void()> answer_ = [this] { Answer(); };
};

} // namespace test
