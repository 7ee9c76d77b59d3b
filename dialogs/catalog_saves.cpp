#include "dialogs/catalog_saves.h"

#include "dialogs/nobody_answers.h"
#include "languages/own_text_catalog_refusals.h"
#include "languages/own_text_file_details.h"
#include "languages/slot_qstring.h"
#include "output/backup_copies.h"
#include "output/write_failure_reason.h"
#include "platform/gui/interaction.h"
#include "platform/text.h"
#include "platform/write_plan.h"

#include <QApplication>

#include <vector>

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

namespace {

// The catalog editors showing over their files, the innermost last.
std::vector<const SaveAtOk*> g_showing;

} // namespace

CatalogEditorAtEnd TakeShowingCatalogEditor(QString& notTaken, QStringList& said)
{
    if (g_showing.empty())
        return CatalogEditorAtEnd::NoneUp;
    const SaveAtOk& showing = *g_showing.back();
    gui::Form& editor = showing.editor();
    // A box over it (its colour chooser, a refusal of its own) goes first;
    // one already tried is left to go as any box does.
    QWidget* modal = QApplication::activeModalWidget();
    if (!editor.isShowingModally() || (modal && modal != &editor) || showing.triedAtEnd())
        return CatalogEditorAtEnd::NoneUp;
    showing.markTriedAtEnd();
    gui::Button* ok = nullptr;
    for (gui::Button* button : editor.findChildren<gui::Button*>())
        if (button->modalResult() == gui::ModalResult::Ok)
            ok = button;
    if (ok && ok->isEnabled()) {
        const NobodyAnswers nobody;
        // The button's own click: the editor's OK handler, then the close
        // that its checks and the save may refuse.
        ok->click();
        said = nobody.said();
        // Closed, yet a change the window declined (a question over plans
        // left unanswered) keeps the catalog as it was: what the editor
        // named is still not in it.
        if (editor.modalResult() == gui::ModalResult::Ok && showing.unsaved().isEmpty())
            return CatalogEditorAtEnd::Taken;
    }
    // Read after the OK, which has taken the cell being typed in where its
    // check let it.
    const QStringList unsaved = showing.unsaved();
    notTaken = unsaved.isEmpty() ? editor.windowTitle()
                                 : editor.windowTitle() + QStringLiteral(": ") + unsaved.join(QStringLiteral(", "));
    return CatalogEditorAtEnd::NotTaken;
}

SaveAtOk::SaveAtOk(gui::Form& editor, std::function<bool()> save, std::function<QStringList()> unsaved)
    : m_editor(editor)
    , m_ownClose(editor.onClose)
    , m_unsaved(std::move(unsaved))
{
    g_showing.push_back(this);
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
    std::erase(g_showing, this);
}
