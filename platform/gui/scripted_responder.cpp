/*
 * Stands in for the person answering the program's dialogs in tests, by installing itself as
 * Interaction's responder for its own lifetime. The expect calls queue expectations in the order
 * the code under test should ask them. Each request then goes through take, which records it,
 * checks it against the front of the queue and hands back the matching expectation, kept in
 * m_current. Each Responder method turns that expectation into its own answer, or into the
 * refusing answer when take returns null. Mismatches go to fail, which either calls the test's
 * handler and lets the code go on, or aborts.
 */
#include "platform/gui/scripted_responder.h"

#include "platform/gui/form.h"

#include <QPrinter>

#include <cstdio>
#include <cstdlib>

namespace gui {

ScriptedResponder::ScriptedResponder(FailureHandler onFailure)
    : m_onFailure(std::move(onFailure))
{
    // setResponder gives back the responder it replaces, which the destructor puts back, so
    // responders nest.
    m_previous = Interaction::setResponder(this);
}

ScriptedResponder::~ScriptedResponder()
{
    // Leftovers are reported first, while this responder is still the one installed, and only then
    // is the earlier responder restored.
    verifyDone();
    Interaction::setResponder(m_previous);
}

ScriptedResponder& ScriptedResponder::push(Expectation expectation)
{
    // Appended at the back and consumed from the front, so the order of expect calls is the order
    // the requests must come in.
    m_script.push_back(std::move(expectation));
    return *this;
}

ScriptedResponder& ScriptedResponder::expectMessage(const QString& containing, std::optional<MessageIcon> icon)
{
    Expectation e;
    e.kind = RequestKind::Message;
    e.containing = containing;
    e.icon = icon;
    // message answers Ok to any Message whatever is stored here; this answer only marks the
    // expectation as a plain acknowledgement.
    e.answer = Answer::Ok;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectQuestion(Answer answer, const QString& containing)
{
    Expectation e;
    e.kind = RequestKind::Question;
    e.containing = containing;
    e.answer = answer;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectQuestionEscaped(const QString& containing)
{
    // Escaped and closed queue the same expectation: Answer::None, which message returns unchanged
    // and which skips the check that the answer is one of the box's buttons.
    return expectQuestion(Answer::None, containing);
}

ScriptedResponder& ScriptedResponder::expectQuestionClosed(const QString& containing)
{
    return expectQuestion(Answer::None, containing);
}

ScriptedResponder& ScriptedResponder::expectQuestionReturn(const QString& containing)
{
    Expectation e;
    e.kind = RequestKind::Question;
    e.containing = containing;
    // answer stays None; message computes the answer from the request itself through returnAnswer
    // when the question is asked.
    e.pressesReturn = true;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectInput(std::optional<QString> answer, const QString& containing)
{
    Expectation e;
    e.kind = RequestKind::Input;
    e.containing = containing;
    // nullopt scripts a cancelled input, which input passes on as no text.
    e.text = std::move(answer);
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectOpenFile(std::optional<QString> path, int filterIndex)
{
    Expectation e;
    e.kind = RequestKind::OpenFile;
    e.text = std::move(path);
    // The filter index is handed back as given; nothing checks it against the dialog's filters.
    e.filterIndex = filterIndex;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectSaveFile(std::optional<QString> path, int filterIndex)
{
    Expectation e;
    e.kind = RequestKind::SaveFile;
    e.text = std::move(path);
    e.filterIndex = filterIndex;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectFolder(std::optional<QString> folder)
{
    Expectation e;
    e.kind = RequestKind::Folder;
    e.text = std::move(folder);
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectColor(std::optional<QColor> color)
{
    Expectation e;
    e.kind = RequestKind::Color;
    e.color = std::move(color);
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectFont(std::optional<QFont> font)
{
    Expectation e;
    e.kind = RequestKind::Font;
    e.font = std::move(font);
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectPrint(bool accept, const QString& pdfFile)
{
    Expectation e;
    e.kind = RequestKind::Print;
    e.accept = accept;
    e.pdfFile = pdfFile;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectPrint(const QString& pdfFile, PrintRangeOption range, int fromPage,
                                                  int toPage)
{
    Expectation e;
    e.kind = RequestKind::Print;
    e.accept = true;
    e.pdfFile = pdfFile;
    e.printRange = range;
    e.fromPage = fromPage;
    e.toPage = toPage;
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectModal(FormAction action, const QString& formName)
{
    Expectation e;
    e.kind = RequestKind::ModalForm;
    e.containing = formName;
    e.action = std::move(action);
    return push(std::move(e));
}

ScriptedResponder& ScriptedResponder::expectModal(int result, const QString& formName)
{
    // The action ignores the form and only returns the fixed result.
    return expectModal([result](Form&) { return result; }, formName);
}

ScriptedResponder& ScriptedResponder::expectOpenUrl(bool opened)
{
    Expectation e;
    e.kind = RequestKind::OpenUrl;
    // accept doubles as whether the URL was opened.
    e.accept = opened;
    return push(std::move(e));
}

void ScriptedResponder::verifyDone()
{
    while (!m_script.empty()) {
        // Copied before pop_front, which destroys the front element. Each leftover is reported on
        // its own, and the queue ends up empty even when the handler lets things go on, so a
        // second call reports nothing.
        const Expectation e = m_script.front();
        m_script.pop_front();
        QString what = QStringLiteral("scripted %1 was never asked").arg(QLatin1String(requestKindName(e.kind)));
        if (!e.containing.isEmpty())
            what += QStringLiteral(" (\"%1\")").arg(e.containing);
        fail(what);
    }
}

void ScriptedResponder::fail(const QString& what)
{
    // With a handler the failure is only reported and the caller goes on with its refusing answer.
    if (m_onFailure) {
        m_onFailure(what);
        return;
    }
    std::fprintf(stderr, "gui::ScriptedResponder: %s\n", qPrintable(what));
    // Flushed because abort does not flush the C streams.
    std::fflush(stderr);
    std::abort();
}

QString ScriptedResponder::describe(const Request& request)
{
    QString what = QLatin1String(requestKindName(request.kind));
    // Modal forms are named by their form name, all other requests by their text. With empty text
    // only the kind's name is given.
    const QString text = request.kind == RequestKind::ModalForm ? request.formName : request.text;
    if (!text.isEmpty())
        what += QStringLiteral(" \"%1\"").arg(text);
    return what;
}

const ScriptedResponder::Expectation* ScriptedResponder::take(const Request& request)
{
    // Recorded before any check, so asked() also lists unscripted and mismatched requests.
    m_asked.push_back(request);
    if (m_script.empty()) {
        fail(QStringLiteral("unscripted %1").arg(describe(request)));
        return nullptr;
    }
    // On a kind mismatch the expectation is not popped: it stays at the front for a later request
    // of its kind, or verifyDone reports it.
    if (m_script.front().kind != request.kind) {
        fail(QStringLiteral("expected a %1 but the code asked a %2")
                 .arg(QLatin1String(requestKindName(m_script.front().kind)), describe(request)));
        return nullptr;
    }
    // Copied out before the pop so the returned pointer stays valid; the next take overwrites it.
    m_current = m_script.front();
    m_script.pop_front();
    if (request.kind == RequestKind::ModalForm) {
        // Form names must match exactly, while other texts only need to contain the scripted
        // piece.
        if (!m_current.containing.isEmpty() && m_current.containing != request.formName)
            fail(QStringLiteral("expected the form \"%1\" but the code showed %2")
                     .arg(m_current.containing, describe(request)));
    } else if (!m_current.containing.isEmpty() && !request.text.contains(m_current.containing)) {
        // A text mismatch is reported but the expectation is still consumed and used to answer, so
        // the test keeps its place in the script.
        fail(QStringLiteral("expected a %1 containing \"%2\" but the code asked %3")
                 .arg(QLatin1String(requestKindName(request.kind)), m_current.containing, describe(request)));
    }
    // The icon is checked only when one was scripted, and only expectMessage scripts one.
    if (m_current.icon && request.icon != *m_current.icon)
        fail(QStringLiteral("the %1 has another icon than scripted").arg(describe(request)));
    return &m_current;
}

void ScriptedResponder::checkFilter(const Request& request)
{
    // The program's dialogs would list nothing, or the wrong files, with a
    // filter Qt cannot read.
    if (!request.file.filter.isEmpty() && !isQtFilter(request.file.filter))
        fail(QStringLiteral("the file dialog's filter \"%1\" is not in Qt's form").arg(request.file.filter));
}

Answer ScriptedResponder::message(const Request& request)
{
    const Expectation* e = take(request);
    if (!e)
        return request.kind == RequestKind::Message ? Answer::Ok : Answer::None;
    if (request.kind == RequestKind::Question) {
        if (e->pressesReturn)
            return returnAnswer(request);
        const Answer answer = e->answer;
        // None skips this check, since leaving the box by Escape or its close box is always
        // possible.
        if (answer != Answer::None && !boxShows(request.buttons, answer)) {
            fail(QStringLiteral("the scripted answer is not a button of %1").arg(describe(request)));
            return Answer::None;
        }
        return answer;
    }
    return Answer::Ok;
}

std::optional<QString> ScriptedResponder::input(const Request& request)
{
    const Expectation* e = take(request);
    // Empty both when the request was unscripted and when the script chose to cancel.
    return e ? e->text : std::nullopt;
}

std::optional<FileChoice> ScriptedResponder::openFile(const Request& request)
{
    // Checked before take, so a bad filter is reported even when the request itself was
    // unscripted.
    checkFilter(request);
    const Expectation* e = take(request);
    // An expectation without a path means the dialog was cancelled, whatever filter index it
    // holds.
    if (!e || !e->text)
        return std::nullopt;
    return FileChoice{*e->text, e->filterIndex};
}

std::optional<FileChoice> ScriptedResponder::saveFile(const Request& request)
{
    checkFilter(request);
    const Expectation* e = take(request);
    if (!e || !e->text)
        return std::nullopt;
    return FileChoice{*e->text, e->filterIndex};
}

std::optional<QString> ScriptedResponder::folder(const Request& request)
{
    const Expectation* e = take(request);
    return e ? e->text : std::nullopt;
}

std::optional<QColor> ScriptedResponder::color(const Request& request)
{
    const Expectation* e = take(request);
    return e ? e->color : std::nullopt;
}

std::optional<QFont> ScriptedResponder::font(const Request& request)
{
    const Expectation* e = take(request);
    return e ? e->font : std::nullopt;
}

bool ScriptedResponder::print(const Request& request, QPrinter& printer)
{
    const Expectation* e = take(request);
    if (!e || !e->accept)
        return false;
    // Without a scripted range, the printer's range is left as the caller set it up.
    if (e->printRange) {
        const PrintDialogOptions& o = request.print;
        if (!o.offers(*e->printRange)) {
            fail(QStringLiteral("the scripted print range is not offered by the %1").arg(describe(request)));
            return false;
        }
        // Example: with the dialog's pages 1 to 10, a script of 3 to 12 fails on the upper bound
        // and 5 to 2 fails on the order; 2 to 5 passes.
        if (*e->printRange == PrintRangeOption::PageRange
            && (e->fromPage < o.minPage || e->toPage > o.maxPage || e->fromPage > e->toPage)) {
            fail(QStringLiteral("pages %1 to %2 lie outside %3 to %4 of the %5")
                     .arg(e->fromPage)
                     .arg(e->toPage)
                     .arg(o.minPage)
                     .arg(o.maxPage)
                     .arg(describe(request)));
            return false;
        }
        setPrintRangeOption(printer, *e->printRange);
        if (*e->printRange == PrintRangeOption::PageRange)
            printer.setFromTo(e->fromPage, e->toPage);
    }
    // An empty file name leaves the printer's output as it was.
    if (!e->pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(e->pdfFile);
    }
    return true;
}

int ScriptedResponder::modal(const Request& request, Form& form)
{
    const Expectation* e = take(request);
    if (!e)
        return ModalResult::Cancel;
    // The action may ask further questions, which reuse m_current.
    const FormAction action = e->action;
    // e is not used past this point, since questions asked by the action overwrite m_current.
    const int result = form.runHeadless(action);
    // None means the form is still open, so the script gave it no way to close; the caller gets
    // Cancel.
    if (result == ModalResult::None) {
        fail(QStringLiteral("the %1 is still open after its scripted action").arg(describe(request)));
        return ModalResult::Cancel;
    }
    return result;
}

bool ScriptedResponder::openUrl(const Request& request)
{
    const Expectation* e = take(request);
    // True only when the request was scripted and the script said the URL opened.
    return e && e->accept;
}

} // namespace gui
