#pragma once
// Takes a library file on as a person does: the extra components' editor
// opened from the menu, its Load pressed and the file chosen, then OK.

#include "dialogs/extra_components.h"
#include "platform/gui/tests/gui_test_support.h"

#include "program_fixture.h"
#include "ui_events.h"

#include <string>

namespace mwtest {

inline void takeOnLibraryInItsEditor(const std::string& file)
{
    gui::ScriptedResponder script(failOnSurprise);
    script.expectModal(
        [&](gui::Form& form) {
            EXPECT_TRUE(gui::test::showActive(form));
            script.expectOpenFile(QString::fromStdString(file));
            clickToolCommand(fExtraComponents->tbLoad);
            QTest::mouseClick(fExtraComponents->bbOk, Qt::LeftButton);
            form.hide();
            return gui::ModalResult::None;
        },
        QStringLiteral("fExtraComponents"));
    pickMenuItem(f2D->menuBar(), f2D->miExtraComponents);
    script.verifyDone();
}

} // namespace mwtest
