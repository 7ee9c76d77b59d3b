#pragma once
// The person in front of the import dialog every spreadsheet or delimited
// demand and stock opens: the columns looked at, rows unchecked, OK pressed.

#include "output/import_data.h"
#include "platform/gui/scripted_responder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

#include <vector>

namespace mwtest {

// The person confirms the import dialog as it is shown; the headers shown
// are kept.
inline void confirmImport(gui::ScriptedResponder& script, QStringList* headers = nullptr,
                          std::vector<int> uncheckRows = {})
{
    script.expectModal(
        [headers, uncheckRows](gui::Form& form) {
            form.show();
            QCoreApplication::processEvents();
            gui::DataGrid& grid = *fImportData->pgData;
            if (headers) {
                headers->clear();
                for (int col = 1; col < grid.colCount(); ++col)
                    *headers << grid.cellText(col, 0);
            }
            for (int row : uncheckRows)
                grid.setChecked(0, row, false);
            QTest::mouseClick(fImportData->bbOk, Qt::LeftButton);
            return gui::ModalResult::None;
        },
        QStringLiteral("fImportData"));
}

} // namespace mwtest
