#pragma once
// The program as a user starts it for the first time, offscreen, for the
// window tests: the factory settings in a fresh temporary configuration, a
// prompt that answers nothing, and the application started on its main
// window (not shown). The drawings still open at the end are closed without
// questions, then the window.
#include "app/DocumentView.h"
#include "app/MainWindow.h"
#include "app/MorvekXPApp.h"
#include "app/WindowSteps.h"
#include "platform/Prompt.h"

#include "common/TempDir.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace test {

class StartedProgram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env_.CopyFactoryDefaults());
        ASSERT_FALSE(morvek_.InitInstance(&steps_).has_value());
    }
    void TearDown() override
    {
        for (QMdiSubWindow* child : window_.Documents()->subWindowList())
            if (auto* view = qobject_cast<app::DocumentView*>(child->widget()))
                view->AgreeToClose();
        window_.Documents()->closeAllSubWindows();
        window_.close();
    }

    ScopedTestEnvironment env_;
    platform::ScriptedPrompt prompt_;
    platform::ScopedOverride<platform::Prompt*> usePrompt_ = platform::installPrompt(prompt_);
    CMorvekXPApp morvek_;
    app::MainWindow window_;
    app::WindowSteps steps_{window_, morvek_};
};

} // namespace test
