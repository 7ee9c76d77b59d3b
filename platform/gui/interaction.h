#pragma once
// Everything that waits for a person passes through Interaction: message
// boxes, questions, the input box, file, folder, colour, font and print
// dialogs, modal forms and opening a web page. The program answers through
// Qt's widget dialogs; a test installs a responder that answers from a script,
// so no test ever blocks on a window.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QPrinter;

namespace gui {

class Form;

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { None, Ok, Cancel, Yes, No };

// What a question's box answers when the person leaves it without pressing
// a button: Escape, or the box's own close box (what Alt+F4 sends it).
enum class Leaving {
    // The box's escape button: Cancel where there is one, else No (OK for
    // a box with OK alone). For the many questions whose No loses nothing.
    EscapeButton,
    // No answer: the person goes back, and ask gives Cancel whatever
    // buttons the box shows. For a question whose No throws away what was
    // typed, so that only a pressed No ever does.
    GoesBack,
};

struct FileDialogOptions {
    QString title;
    // Qt's form: "Excel (*.xls);;All files (*)". filterFromPipes() converts
    // the "Excel (*.xls)|*.xls" form that the windows' texts use.
    QString filter;
    int filterIndex = 1;   // 1-based, the filter shown first
    QString folder;        // where the dialog opens
    QString fileName;      // the name proposed
    // Added (without dot) to a name without extension when the filter chosen
    // names no extension of its own ("*" or "*.*").
    QString defaultSuffix;
    // Save dialogs: ask before replacing a file. The question names the file
    // really written (see savedFileChoice), and is asked once the name is
    // settled, never by the dialog about the name as typed; No writes nothing.
    bool overwritePrompt = true;
    // Save dialogs: the name the caller writes a name with an extension
    // under, where that extension is its own although no filter lists it:
    // "job.xls" written as "job.xlsx", an older demand "job.tvr" as
    // "job.xml", a picture "plan.png" as it is. Nothing for a name it has no
    // type of its own for, which then gets the chosen type's extension.
    std::function<std::optional<QString>(const QString&)> writtenName;
    // Save dialogs: the one data file the dialog's own command writes (the
    // library editor's save of the library it edits), which the refusal of
    // data files (Interaction::setSaveRefusal) lets through.
    QString ownFile;
};

struct FileChoice {
    QString path;
    int filterIndex = 1; // 1-based, the filter the person chose
};

// The ranges a print dialog offers and the pages it counts. The person's
// choice comes back in the printer (printRange, fromPage, toPage).
enum class PrintRangeOption { AllPages, PageRange, Selection, CurrentPage };

struct PrintDialogOptions {
    int minPage = 1;
    int maxPage = 9999;
    bool printToFile = true;
    bool pageRange = true;
    bool selection = false;
    bool currentPage = false;

    bool offers(PrintRangeOption range) const;
};

enum class RequestKind { Message, Question, Input, OpenFile, SaveFile, Folder, Color, Font, Print, ModalForm, OpenUrl };

// One thing asked of the person, with everything the dialog would show.
struct Request {
    RequestKind kind = RequestKind::Message;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString caption;
    QString text;         // message, question or prompt
    QString defaultText;  // input box
    FileDialogOptions file;
    QColor color;
    QFont font;
    QUrl url;
    Form* form = nullptr;
    QString formName;     // the form's object name
    PrintDialogOptions print;
    Leaving leaving = Leaving::EscapeButton; // questions
    // The button Return and Enter press in a question's box; None for the
    // box's first accepting button (Yes, else OK). A question whose Yes
    // drops what the person typed names the button that keeps it.
    Answer defaultButton = Answer::None;
};

// Whether a box of these buttons shows the answer's button.
bool boxShows(MessageButtons buttons, Answer answer);
// The answer Return gives in the request's box: its default button where
// the box shows that button, else Yes, else OK. Both responders keep to it.
Answer returnAnswer(const Request& request);

const char* requestKindName(RequestKind kind);

// Answers what Interaction asks. The program's responder shows dialogs; tests
// install a scripted one.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer message(const Request& request) = 0; // messages and questions
    virtual std::optional<QString> input(const Request& request) = 0;
    virtual std::optional<FileChoice> openFile(const Request& request) = 0;
    virtual std::optional<FileChoice> saveFile(const Request& request) = 0;
    virtual std::optional<QString> folder(const Request& request) = 0;
    virtual std::optional<QColor> color(const Request& request) = 0;
    virtual std::optional<QFont> font(const Request& request) = 0;
    // True when the person chose to print; the printer then holds the choices.
    virtual bool print(const Request& request, QPrinter& printer) = 0;
    // The form's modal result.
    virtual int modal(const Request& request, Form& form) = 0;
    virtual bool openUrl(const Request& request) = 0;
};

class Interaction {
public:
    // Plain messages with the OK button.
    static void information(const QString& text, const QString& caption = {});
    static void warning(const QString& text, const QString& caption = {});
    static void error(const QString& text, const QString& caption = {});
    static void message(MessageIcon icon, const QString& text, const QString& caption = {});

    // A question; the answer is the button pressed. Escape or closing the box
    // counts as Cancel where there is a Cancel button, else as No (or OK).
    static Answer ask(const QString& text, MessageButtons buttons, MessageIcon icon = MessageIcon::Question,
                      const QString& caption = {});
    // A question that only a pressed button answers: Escape or the box's
    // close box goes back, answered as Cancel whatever buttons the box shows
    // (Leaving::GoesBack). For a question whose No throws away what the
    // person typed, so that only a pressed No ever does.
    static Answer askOrGoBack(const QString& text, MessageButtons buttons, MessageIcon icon = MessageIcon::Question,
                              const QString& caption = {});
    // The same with the button that Return and Enter press named: for a
    // question whose Yes (or OK) drops what was typed or loaded, the
    // answer that keeps it, so a hand that presses Return loses nothing.
    static Answer ask(const QString& text, MessageButtons buttons, Answer defaultButton,
                      MessageIcon icon = MessageIcon::Question, const QString& caption = {});
    static Answer askOrGoBack(const QString& text, MessageButtons buttons, Answer defaultButton,
                              MessageIcon icon = MessageIcon::Question, const QString& caption = {});

    // The input box: the text typed, or nothing when cancelled.
    static std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& value);
    // The same, giving the proposed value back when cancelled.
    static QString inputBox(const QString& caption, const QString& prompt, const QString& value);

    static std::optional<FileChoice> openFile(const FileDialogOptions& options);
    static std::optional<FileChoice> saveFile(const FileDialogOptions& options);
    static std::optional<QString> chooseFolder(const QString& title, const QString& folder);
    static std::optional<QColor> chooseColor(const QColor& initial, const QString& title = {});
    static std::optional<QFont> chooseFont(const QFont& initial, const QString& title = {});
    // A range the printer holds that the dialog does not offer starts as all
    // pages; the answer always holds a range the dialog offers. A file to
    // print into that the save refusal keeps is refused: said, false.
    static bool printDialog(QPrinter& printer, const QString& title = {}, const PrintDialogOptions& options = {});
    static int showModal(Form& form);
    static bool openUrl(const QUrl& url);

    // The responder in charge; never null. Installing null restores the
    // program's own dialogs; the one installed before is returned.
    // The paths no save dialog gives back: `refusal` answers the message
    // refusing a path chosen, or nothing for one that may be written. Every
    // Save as and export passes saveFile, so none of them writes over what
    // the refusal keeps (the working folder's data files); the person is
    // told and nothing is saved. Null: nothing refused. A print dialog's
    // file (printing to PDF) is refused the same way.
    static void setSaveRefusal(std::function<QString(const QString& path)> refusal);
    // The refusal's message for `path`, empty when it may be written: for
    // a write to a path chosen earlier (a file opened, then saved).
    static QString refusedSave(const QString& path);

    static Responder& responder();
    static Responder* setResponder(Responder* responder);
};

// The printer's range as a dialog option, and back.
PrintRangeOption printRangeOption(const QPrinter& printer);
void setPrintRangeOption(QPrinter& printer, PrintRangeOption range);

// "Excel (*.xls)|*.xls|All|*.*" becomes "Excel (*.xls);;All (*.*)". A
// description that ends with patterns shows the ones listed, once, in Qt's
// form: "Excel (*.xls, *.xlsx)|*.xls;*.xlsx" and "Excel (*.xls)|*.xls;*.xlsx"
// become "Excel (*.xls *.xlsx)", and "*.jpg;*.bmp|*.jpg;*.bmp" becomes
// "*.jpg *.bmp".
QString filterFromPipes(const QString& pipes);

// True when a file dialog given this filter lists the files it names:
// entries apart by ";;", each "Name (*.a *.b)" or "*.a *.b", every pattern
// a "*" or "*.extension", apart by blanks only.
bool isQtFilter(const QString& filter);

// Adds the suffix when the file name has no extension of its own.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// The type a save dialog writes. A name typed with an extension that one of
// the dialog's filters lists takes that filter, whatever the type box shows
// (the box's own filter first when it lists it too); a name the caller
// writes by an extension of its own (writtenName) goes under the name it
// gives, with the filter that lists that name or else the box's. Any other
// name takes the box's choice and gets its extension, a name with a dot that
// is no offered type's extension too ("Kitchen v1.2" becomes
// "Kitchen v1.2.csv"); only where the box lists no extension of its own
// ("All files") is such a name written as typed. Every save dialog goes through this, so a
// file's name and its contents always agree.
//
// The 1-based filter of `filter` (Qt's form) that lists the extension of the
// path's file name; 0 when none does.
int filterIndexOfName(const QString& filter, const QString& path, int preferred = 0);
// The extension (without dot) of the 1-based filter's first pattern;
// empty for "*", "*.*" or an index out of range.
QString filterSuffix(const QString& filter, int index);
// The choice as written: the filter the typed extension names, or the
// chosen filter with its extension added (else `defaultSuffix` for a name
// without an extension); the path is the one the caller writes.
FileChoice savedFileChoice(const FileDialogOptions& options, FileChoice choice);

} // namespace gui
