/*
 * Wraps the shared workbook import and export for the extra-components library and turns their
 * integer results into bools. The export first copies each component into a new list, leaving out
 * null entries and components whose name and unit are both empty. The probe reads into a throwaway
 * list while a NobodyAnswers object is in scope.
 */
#include "dialogs/extra_components_spreadsheet.h"

#include "dialogs/nobody_answers.h"
#include "model/extra_components.h"
#include "output/extra_component_workbooks.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

std::string extraComponentsWorkbookName(const std::string& path)
{
    // Only the extension is compared, ignoring ASCII case: "lib.XLS" becomes "lib.XLSx", and
    // "lib.xlsx" or "lib.csv" stay as given.
    return platform::equalsNoCaseAscii(platform::extractFileExt(path), ".xls") ? path + "x" : path;
}

bool importExtraComponentsSpreadsheet(TExtraComponentsList& list, const std::string& path)
{
    return ImportExtraComponentsFromExcel(list, path) != 0;
}

bool exportExtraComponentsSpreadsheet(const TExtraComponentsList& list, const std::string& path,
                                      std::string* writtenPath, platform::WriteResult* refused)
{
    TExtraComponentsList rows;
    for (const TListaNode* node = list.head; node; node = node->next) {
        const extra_component* c = TExtraComponentsList::NodeData(node);
        if (c && !(c->name.text.empty() && c->unit.text.empty()))
            rows.Append(new extra_component(*c));
    }
    return ExportExtraComponentsToExcel(rows, path, writtenPath, nullptr, nullptr, refused) != 0;
}

bool extraComponentsSpreadsheetReads(const std::string& path)
{
    const NobodyAnswers quietly;
    TExtraComponentsList probe;
    return ImportExtraComponentsFromExcel(probe, path) != 0;
}
