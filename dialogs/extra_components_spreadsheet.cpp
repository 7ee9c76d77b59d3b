#include "dialogs/extra_components_spreadsheet.h"

#include "model/extra_components.h"
#include "output/extra_component_workbooks.h"
#include "platform/files.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"

namespace {

// Answers whatever a routine asks while it is only being tried out: every
// message is taken as read and every choice refused.
class QuietResponder : public gui::Responder {
public:
    gui::Answer message(const gui::Request&) override { return gui::Answer::None; }
    std::optional<QString> input(const gui::Request&) override { return std::nullopt; }
    std::optional<gui::FileChoice> openFile(const gui::Request&) override { return std::nullopt; }
    std::optional<gui::FileChoice> saveFile(const gui::Request&) override { return std::nullopt; }
    std::optional<QString> folder(const gui::Request&) override { return std::nullopt; }
    std::optional<QColor> color(const gui::Request&) override { return std::nullopt; }
    std::optional<QFont> font(const gui::Request&) override { return std::nullopt; }
    bool print(const gui::Request&, QPrinter&) override { return false; }
    int modal(const gui::Request&, gui::Form&) override { return 2; }
    bool openUrl(const gui::Request&) override { return false; }
};

class Quietly {
public:
    Quietly() : m_previous(gui::Interaction::setResponder(&m_quiet)) {}
    ~Quietly() { gui::Interaction::setResponder(m_previous); }
    Quietly(const Quietly&) = delete;
    Quietly& operator=(const Quietly&) = delete;

private:
    QuietResponder m_quiet;
    gui::Responder* m_previous;
};

} // namespace

std::string extraComponentsWorkbookName(const std::string& path)
{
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
    Quietly quietly;
    TExtraComponentsList probe;
    return ImportExtraComponentsFromExcel(probe, path) != 0;
}
