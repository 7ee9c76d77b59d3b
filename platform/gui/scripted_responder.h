#pragma once
// Answers Interaction from a script, for tests: each expectation names the
// kind of request it answers and, optionally, a piece of the text asked. A
// request nobody scripted, or of another kind than the next expectation, is
// reported through the failure handler and answered with the refusing answer
// (No, Cancel, nothing chosen), so the code goes on and nothing blocks.
// Expectations left unanswered are reported when the responder goes away.
// A file dialog given a filter that Qt's dialog cannot read is reported too.
//
// Constructing one installs it; destroying it puts back what was installed.

#include "platform/gui/interaction.h"

#include <deque>
#include <functional>
#include <vector>

namespace gui {

class ScriptedResponder : public Responder {
public:
    using FailureHandler = std::function<void(const QString& what)>;
    // Plays the person in front of a modal form: sets its controls, presses
    // its buttons. Returning a non-zero value closes the form with it (through
    // the form's close query) when the action has not closed it already.
    using FormAction = std::function<int(Form& form)>;

    // Without a handler a failure is printed and the process aborts.
    explicit ScriptedResponder(FailureHandler onFailure = {});
    ~ScriptedResponder() override;
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // `containing`, when given, must occur in the request's text.
    ScriptedResponder& expectMessage(const QString& containing = {}, std::optional<MessageIcon> icon = {});
    ScriptedResponder& expectQuestion(Answer answer, const QString& containing = {});
    // The person leaves the question's box without pressing a button, by
    // Escape or by the box's own close box: no button is given back, and
    // Interaction::ask answers what leaving that box means, as the
    // program's box does (Cancel for a question that goes back, else what
    // its escape button answers).
    ScriptedResponder& expectQuestionEscaped(const QString& containing = {});
    ScriptedResponder& expectQuestionClosed(const QString& containing = {});
    // The person presses Return (or Enter) in the question's box: the
    // answer is its default button, as the program's box gives it.
    ScriptedResponder& expectQuestionReturn(const QString& containing = {});
    ScriptedResponder& expectInput(std::optional<QString> answer, const QString& containing = {});
    ScriptedResponder& expectOpenFile(std::optional<QString> path, int filterIndex = 1);
    ScriptedResponder& expectSaveFile(std::optional<QString> path, int filterIndex = 1);
    ScriptedResponder& expectFolder(std::optional<QString> folder);
    ScriptedResponder& expectColor(std::optional<QColor> color);
    ScriptedResponder& expectFont(std::optional<QFont> font);
    // Accepting with a file name prints to that PDF file.
    ScriptedResponder& expectPrint(bool accept, const QString& pdfFile = {});
    // Accepting after picking a range, as the person does in the dialog: a
    // range the dialog does not offer, or pages outside its bounds, fail.
    ScriptedResponder& expectPrint(const QString& pdfFile, PrintRangeOption range, int fromPage = 0,
                                   int toPage = 0);
    // `formName` (the form's object name), when given, must match.
    ScriptedResponder& expectModal(FormAction action, const QString& formName = {});
    ScriptedResponder& expectModal(int result, const QString& formName = {});
    ScriptedResponder& expectOpenUrl(bool opened = true);

    // Every request seen, answered or not, in order.
    const std::vector<Request>& asked() const { return m_asked; }
    int pending() const { return static_cast<int>(m_script.size()); }
    // Reports the expectations still waiting and forgets them.
    void verifyDone();

    Answer message(const Request& request) override;
    std::optional<QString> input(const Request& request) override;
    std::optional<FileChoice> openFile(const Request& request) override;
    std::optional<FileChoice> saveFile(const Request& request) override;
    std::optional<QString> folder(const Request& request) override;
    std::optional<QColor> color(const Request& request) override;
    std::optional<QFont> font(const Request& request) override;
    bool print(const Request& request, QPrinter& printer) override;
    int modal(const Request& request, Form& form) override;
    bool openUrl(const Request& request) override;

private:
    struct Expectation {
        RequestKind kind = RequestKind::Message;
        QString containing;
        std::optional<MessageIcon> icon;
        Answer answer = Answer::None;
        bool pressesReturn = false;
        std::optional<QString> text;
        int filterIndex = 1;
        std::optional<QColor> color;
        std::optional<QFont> font;
        bool accept = false;
        QString pdfFile;
        std::optional<PrintRangeOption> printRange;
        int fromPage = 0;
        int toPage = 0;
        FormAction action;
    };

    ScriptedResponder& push(Expectation expectation);
    // The expectation answering this request, or null after reporting why
    // there is none.
    const Expectation* take(const Request& request);
    void fail(const QString& what);
    void checkFilter(const Request& request);
    static QString describe(const Request& request);

    FailureHandler m_onFailure;
    Responder* m_previous = nullptr;
    std::deque<Expectation> m_script;
    Expectation m_current;
    std::vector<Request> m_asked;
};

} // namespace gui
