#include "dialogs/catalog_saves.h"

#include "languages/own_text_catalog_refusals.h"
#include "languages/own_text_file_details.h"
#include "languages/slot_qstring.h"
#include "output/backup_copies.h"
#include "output/write_failure_reason.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"
#include "platform/write_plan.h"

bool CatalogFileMayBeWritten(const std::u16string& file)
{
    const platform::WritePlan plan = platform::planWrite(platform::utf16ToUtf8(file));
    if (!plan.refused())
        return true;
    // Said as the refused save would say it.
    const QString why = plan.refusal.refusal == platform::WriteRefusal::BadLink
                            ? output::LinkLeadsNowhereText(plan.refusal)
                            : QString::fromStdU16String(cannotSaveText(file, writeFailureReason(plan.refusal)));
    gui::Interaction::error(lt(ownTxtCatalogEditorNotOpened).arg(why));
    return false;
}

SaveAtOk::SaveAtOk(gui::Form& editor, std::function<bool()> save)
    : m_editor(editor)
    , m_ownClose(editor.onClose)
{
    // After the editor's own close handler, which refuses a close its checks
    // did not pass: only an OK it lets through is saved.
    editor.onClose = [this, save = std::move(save)](gui::CloseAction& action) {
        if (m_ownClose)
            m_ownClose(action);
        if (action != gui::CloseAction::None && m_editor.modalResult() == gui::ModalResult::Ok && !save())
            action = gui::CloseAction::None;
    };
}

SaveAtOk::~SaveAtOk()
{
    m_editor.onClose = m_ownClose;
}
