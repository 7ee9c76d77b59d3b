/*
 * Routes everything that waits for a person through one responder: the installed one, else a
 * single program-wide DialogResponder, and a headless run with none installed aborts. Each public
 * call builds a Request of its kind, fills the fields that dialog shows, and hands it to the
 * responder's matching method. Questions then turn a box left without a button into an answer.
 * Saves settle the written name with savedFileChoice before checking the save refusal and asking
 * about replacing. The filter helpers below convert pipe-form filters to Qt's form and choose a
 * filter or an extension from a typed name.
 */
#include "platform/gui/interaction.h"

#include "platform/gui/dialog_responder.h"
#include "platform/gui/form.h"
#include "platform/layer_texts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace gui {

namespace {

// The installed responder, not owned here; null means the program's own dialogs. setResponder
// swaps it and hands back the one before.
Responder* g_responder = nullptr;

// A function-local static, so the refusal exists on first use whatever order other files
// initialise in; empty means no path is refused.
std::function<QString(const QString&)>& saveRefusal()
{
    static std::function<QString(const QString&)> refusal;
    return refusal;
}

// Built on first use and kept until the program ends; every call shares it while no responder is
// installed.
DialogResponder& programResponder()
{
    static DialogResponder responder;
    return responder;
}

// Without a display there is nobody to answer: a dialog would wait for ever,
// so a headless run that reaches one without a responder stops at once.
Responder& answering(const Request& request)
{
    // An installed responder wins even on a headless platform, so a test with a scripted responder
    // never reaches the abort below.
    if (g_responder)
        return *g_responder;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        std::fprintf(stderr, "gui::Interaction: nobody answers the %s \"%s\" on the %s platform; install a responder\n",
                     requestKindName(request.kind), qPrintable(request.text), qPrintable(platform));
        std::fflush(stderr);
        // The function must return a Responder, and no responder can answer here, so the run
        // stops; the message is flushed first so it is not lost with the abort.
        std::abort();
    }
    return programResponder();
}

// Every request starts from Request's defaults (OK button, no icon, EscapeButton, default button
// None); each caller sets only the fields its dialog uses.
Request makeRequest(RequestKind kind)
{
    Request request;
    request.kind = kind;
    return request;
}

} // namespace

const char* requestKindName(RequestKind kind)
{
    switch (kind) {
    case RequestKind::Message: return "message";
    case RequestKind::Question: return "question";
    case RequestKind::Input: return "input box";
    case RequestKind::OpenFile: return "open dialog";
    case RequestKind::SaveFile: return "save dialog";
    case RequestKind::Folder: return "folder dialog";
    case RequestKind::Color: return "colour dialog";
    case RequestKind::Font: return "font dialog";
    case RequestKind::Print: return "print dialog";
    case RequestKind::ModalForm: return "modal form";
    case RequestKind::OpenUrl: return "web page";
    }
    // Reached only for a value outside the enum.
    return "request";
}

// For example, Cancel in a YesNo box gives false, and so does Answer::None for any box.
bool boxShows(MessageButtons buttons, Answer answer)
{
    switch (answer) {
    case Answer::Ok: return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel;
    case Answer::Cancel: return buttons == MessageButtons::OkCancel || buttons == MessageButtons::YesNoCancel;
    case Answer::Yes:
    case Answer::No: return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    case Answer::None: break;
    }
    return false;
}

// Example: a YesNo box whose default is Cancel does not show Cancel, so Return gives Yes; an
// OkCancel box with default None shows neither None nor Yes, so it gives Ok.
Answer returnAnswer(const Request& request)
{
    if (boxShows(request.buttons, request.defaultButton))
        return request.defaultButton;
    return boxShows(request.buttons, Answer::Yes) ? Answer::Yes : Answer::Ok;
}

void Interaction::information(const QString& text, const QString& caption)
{
    message(MessageIcon::Information, text, caption);
}

void Interaction::warning(const QString& text, const QString& caption)
{
    message(MessageIcon::Warning, text, caption);
}

void Interaction::error(const QString& text, const QString& caption)
{
    message(MessageIcon::Error, text, caption);
}

void Interaction::message(MessageIcon icon, const QString& text, const QString& caption)
{
    Request request = makeRequest(RequestKind::Message);
    request.icon = icon;
    request.buttons = MessageButtons::Ok;
    request.text = text;
    request.caption = caption;
    // A message's answer is dropped: it has only the OK button.
    answering(request).message(request);
}

namespace {

// The default button is passed on unchecked; returnAnswer settles what Return gives when the box
// lacks that button.
Answer askLeaving(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& caption,
                  Leaving leaving, Answer defaultButton = Answer::None)
{
    Request request = makeRequest(RequestKind::Question);
    request.icon = icon;
    request.buttons = buttons;
    request.text = text;
    request.caption = caption;
    request.leaving = leaving;
    request.defaultButton = defaultButton;
    // Answer::None means the box was left without a button being pressed.
    const Answer answer = answering(request).message(request);
    if (answer != Answer::None)
        return answer;
    // A box left without a button: a question that goes back is not
    // answered; any other gets the gentlest answer its box offers.
    if (leaving == Leaving::GoesBack)
        return Answer::Cancel;
    // Example: with EscapeButton, a YesNo box left by Escape answers No and a YesNoCancel box
    // answers Cancel.
    switch (buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel: return Answer::Cancel;
    case MessageButtons::YesNo: return Answer::No;
    }
    // Reached only for a buttons value outside the enum, giving None.
    return answer;
}

} // namespace

Answer Interaction::ask(const QString& text, MessageButtons buttons, MessageIcon icon, const QString& caption)
{
    return askLeaving(text, buttons, icon, caption, Leaving::EscapeButton);
}

Answer Interaction::askOrGoBack(const QString& text, MessageButtons buttons, MessageIcon icon,
                                const QString& caption)
{
    return askLeaving(text, buttons, icon, caption, Leaving::GoesBack);
}

Answer Interaction::ask(const QString& text, MessageButtons buttons, Answer defaultButton, MessageIcon icon,
                        const QString& caption)
{
    return askLeaving(text, buttons, icon, caption, Leaving::EscapeButton, defaultButton);
}

Answer Interaction::askOrGoBack(const QString& text, MessageButtons buttons, Answer defaultButton, MessageIcon icon,
                                const QString& caption)
{
    return askLeaving(text, buttons, icon, caption, Leaving::GoesBack, defaultButton);
}

std::optional<QString> Interaction::inputQuery(const QString& caption, const QString& prompt, const QString& value)
{
    Request request = makeRequest(RequestKind::Input);
    request.caption = caption;
    request.text = prompt;
    request.defaultText = value;
    return answering(request).input(request);
}

QString Interaction::inputBox(const QString& caption, const QString& prompt, const QString& value)
{
    // A cancel gives the proposed value back, so the caller cannot tell a cancel from accepting
    // the value unchanged.
    return inputQuery(caption, prompt, value).value_or(value);
}

std::optional<FileChoice> Interaction::openFile(const FileDialogOptions& options)
{
    Request request = makeRequest(RequestKind::OpenFile);
    request.caption = options.title;
    request.file = options;
    auto choice = answering(request).openFile(request);
    if (choice)
        choice->path = withDefaultSuffix(choice->path, options.defaultSuffix);
    return choice;
}

std::optional<FileChoice> Interaction::saveFile(const FileDialogOptions& options)
{
    Request request = makeRequest(RequestKind::SaveFile);
    request.caption = options.title;
    request.file = options;
    auto choice = answering(request).saveFile(request);
    if (!choice)
        return choice;
    *choice = savedFileChoice(options, *choice);
    // One of the files no Save as or export may write over: said, and
    // nothing written, before any question about replacing it.
    if (options.ownFile.isEmpty() || QFileInfo(options.ownFile) != QFileInfo(choice->path)) {
        // Only the caller's own file, compared as QFileInfo rather than as text, passes without
        // the refusal being consulted.
        if (const QString refused = refusedSave(choice->path); !refused.isEmpty()) {
            error(refused, options.title);
            return std::nullopt;
        }
    }
    // Asked here, about the file really written: the dialog itself would ask
    // about the name as typed, which may not be the one written.
    // A folder under the name is no file to replace: the save reports it.
    const QFileInfo target(choice->path);
    // No is the default button and anything but Yes (a box left by Escape included) writes
    // nothing, so pressing Return keeps the existing file.
    if (options.overwritePrompt && !choice->path.isEmpty() && target.exists() && !target.isDir()) {
        const QString question = QString::fromStdString(
            platform::layerText(platform::LayerText::ReplaceExisting, {target.fileName().toStdString()}));
        if (ask(question, MessageButtons::YesNo, Answer::No, MessageIcon::Warning, options.title) != Answer::Yes)
            return std::nullopt;
    }
    return choice;
}

void Interaction::setSaveRefusal(std::function<QString(const QString& path)> refusal)
{
    // Replaces any earlier refusal; an empty function refuses nothing.
    saveRefusal() = std::move(refusal);
}

QString Interaction::refusedSave(const QString& path)
{
    // An empty path is never refused and the refusal is not called for it; printing to paper
    // leaves the output file name empty.
    return saveRefusal() && !path.isEmpty() ? saveRefusal()(path) : QString();
}

std::optional<QString> Interaction::chooseFolder(const QString& title, const QString& folder)
{
    Request request = makeRequest(RequestKind::Folder);
    request.caption = title;
    // Also set in the file options, for a responder that reads the folder from there.
    request.file.title = title;
    request.file.folder = folder;
    return answering(request).folder(request);
}

std::optional<QColor> Interaction::chooseColor(const QColor& initial, const QString& title)
{
    Request request = makeRequest(RequestKind::Color);
    request.caption = title;
    request.color = initial;
    return answering(request).color(request);
}

std::optional<QFont> Interaction::chooseFont(const QFont& initial, const QString& title)
{
    Request request = makeRequest(RequestKind::Font);
    request.caption = title;
    request.font = initial;
    return answering(request).font(request);
}

bool PrintDialogOptions::offers(PrintRangeOption range) const
{
    switch (range) {
    // All pages is always offered, so it is the range any unoffered one falls back to.
    case PrintRangeOption::AllPages: return true;
    case PrintRangeOption::PageRange: return pageRange;
    case PrintRangeOption::Selection: return selection;
    case PrintRangeOption::CurrentPage: return currentPage;
    }
    return false;
}

PrintRangeOption printRangeOption(const QPrinter& printer)
{
    switch (printer.printRange()) {
    case QPrinter::AllPages: return PrintRangeOption::AllPages;
    case QPrinter::PageRange: return PrintRangeOption::PageRange;
    case QPrinter::Selection: return PrintRangeOption::Selection;
    case QPrinter::CurrentPage: return PrintRangeOption::CurrentPage;
    }
    // Reached only for a printer range outside the four handled.
    return PrintRangeOption::AllPages;
}

void setPrintRangeOption(QPrinter& printer, PrintRangeOption range)
{
    switch (range) {
    case PrintRangeOption::AllPages: printer.setPrintRange(QPrinter::AllPages); break;
    case PrintRangeOption::PageRange: printer.setPrintRange(QPrinter::PageRange); break;
    case PrintRangeOption::Selection: printer.setPrintRange(QPrinter::Selection); break;
    case PrintRangeOption::CurrentPage: printer.setPrintRange(QPrinter::CurrentPage); break;
    }
}

bool Interaction::printDialog(QPrinter& printer, const QString& title, const PrintDialogOptions& options)
{
    Request request = makeRequest(RequestKind::Print);
    request.caption = title;
    request.print = options;
    // A printer shared between jobs may still hold a range an earlier dialog
    // offered and this one does not.
    if (!options.offers(printRangeOption(printer)))
        printer.setPrintRange(QPrinter::AllPages);
    // False is a cancelled dialog; the refusal is checked only once the person chose to print.
    if (!answering(request).print(request, printer))
        return false;
    // Printing to a file writes that file, as an export does: refused over
    // the same files. The name goes, so the printer kept for the next job
    // does not offer it again.
    if (const QString refused = refusedSave(printer.outputFileName()); !refused.isEmpty()) {
        error(refused, title);
        printer.setOutputFileName(QString());
        return false;
    }
    // Checked again after the dialog, so the caller always gets a range this dialog offers even if
    // the responder set another.
    if (!options.offers(printRangeOption(printer)))
        printer.setPrintRange(QPrinter::AllPages);
    return true;
}

int Interaction::showModal(Form& form)
{
    Request request = makeRequest(RequestKind::ModalForm);
    request.form = &form;
    request.formName = form.objectName();
    request.caption = form.windowTitle();
    // The object name doubles as the text, so the headless abort message names the form.
    request.text = form.objectName();
    return answering(request).modal(request, form);
}

bool Interaction::openUrl(const QUrl& url)
{
    Request request = makeRequest(RequestKind::OpenUrl);
    request.url = url;
    request.text = url.toString();
    return answering(request).openUrl(request);
}

Responder& Interaction::responder()
{
    // Never null: the program's responder stands in while none is installed.
    return g_responder ? *g_responder : programResponder();
}

Responder* Interaction::setResponder(Responder* responder)
{
    Responder* previous = g_responder;
    g_responder = responder;
    return previous;
}

namespace {

// The patterns of a pipe-form list or of a description's parentheses, which
// the windows' texts part by ';', ',' or blanks alike.
QStringList patternsOf(const QString& text)
{
    // Built once. "*.xls, *.xlsx" and "*.xls;*.xlsx" both give ["*.xls", "*.xlsx"].
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

bool isPattern(const QString& pattern)
{
    // Matches "*" or "*." plus characters other than blanks, commas, semicolons, pipes and
    // parentheses: "*.*" and "*.tar.gz" pass, "x.txt" and "*xls" do not.
    static const QRegularExpression form(QStringLiteral("^\\*(\\.[^\\s,;|()]+)?$"));
    return form.match(pattern).hasMatch();
}

bool arePatterns(const QStringList& patterns)
{
    // An empty list counts as no patterns, so an empty description is never taken for a
    // pattern-only one.
    return !patterns.isEmpty() && std::all_of(patterns.begin(), patterns.end(), isPattern);
}

} // namespace

QString filterFromPipes(const QString& pipes)
{
    // Parts go in pairs, description then patterns: "Excel (*.xls)|*.xls|All|*.*" gives the pairs
    // (Excel (*.xls), *.xls) and (All, *.*).
    const QStringList parts = pipes.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QStringList patternList = patternsOf(parts[i + 1]);
        const QString patterns = patternList.join(QLatin1Char(' '));
        // A description that is nothing but the patterns shows them once.
        if (patternsOf(description) == patternList && arePatterns(patternList)) {
            filters << patterns;
            continue;
        }
        // Qt reads the patterns from the last parentheses, parted by blanks
        // only; a description that ends with patterns of its own gets the
        // ones listed there, in that form, instead of a second list.
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            // The middle takes the text between the last '(' and the final ')': in "Excel (*.xls,
            // *.xlsx)", open is 6 and size is 21, so mid(7, 13) is "*.xls, *.xlsx". It is replaced
            // by the pipe's own patterns, giving "Excel (*.xls *.xlsx)".
            if (open >= 0 && arePatterns(patternsOf(description.mid(open + 1, description.size() - open - 2)))) {
                filters << description.left(open).trimmed() + QLatin1String(" (") + patterns + QLatin1Char(')');
                continue;
            }
        }
        filters << description + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    // A text with no '|' passes through trimmed as one filter; when there are pairs, an odd part
    // left at the end is dropped. An empty input gives one empty part and so an empty filter.
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty() && parts.size() == 1)
        filters << parts.back().trimmed();
    return filters.join(QLatin1String(";;"));
}

bool isQtFilter(const QString& filter)
{
    // The form Qt's file dialog reads a name filter in.
    static const QRegularExpression named(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    // Every entry must pass: "Excel (*.xls);;All files (*)" is true, "Excel (*.xls, *.xlsx)" is
    // false because "*.xls," keeps its comma, and an entry without parentheses is read as bare
    // patterns.
    for (const QString& entry : filter.split(QLatin1String(";;"))) {
        if (entry.trimmed().isEmpty() || entry.contains(QLatin1Char('|')))
            return false;
        const QRegularExpressionMatch match = named.match(entry);
        const QString patterns = match.hasMatch() ? match.captured(2) : entry;
        const QStringList list = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!arePatterns(list))
            return false;
    }
    return true;
}

QString withDefaultSuffix(const QString& path, const QString& suffix)
{
    QString clean = suffix;
    // Leading dots are stripped, so ".csv" and "csv" give the same result.
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    if (clean.isEmpty() || path.isEmpty())
        return path;
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // QFileInfo sees no suffix in "report.", so the dot already there is reused: "report." becomes
    // "report.csv" rather than "report..csv".
    if (path.endsWith(QLatin1Char('.')))
        return path + clean;
    return path + QLatin1Char('.') + clean;
}

namespace {

// The patterns of each entry of a filter in Qt's form, lower case.
QList<QStringList> filterPatterns(const QString& filter)
{
    // Patterns are split like the pipe form (blanks, commas or semicolons) and lower-cased,
    // matching the lower-cased file name in filterIndexOfName; an empty filter gives no entries,
    // so every index is out of range.
    static const QRegularExpression named(QStringLiteral("^(.*)\\(([^()]*)\\)$"));
    QList<QStringList> entries;
    if (filter.trimmed().isEmpty())
        return entries;
    for (const QString& entry : filter.split(QLatin1String(";;"))) {
        const QRegularExpressionMatch match = named.match(entry.trimmed());
        entries << patternsOf((match.hasMatch() ? match.captured(2) : entry).toLower());
    }
    return entries;
}

// "*.xlsx" lists "stats.xlsx"; "*" and "*.*" list no extension in
// particular, so they never decide a type.
bool listsExtension(const QStringList& patterns, const QString& fileName)
{
    for (const QString& pattern : patterns) {
        if (!pattern.startsWith(QLatin1String("*.")) || pattern == QLatin1String("*.*"))
            continue;
        const QString ending = pattern.mid(1);
        // The name must be longer than the ending: "stats.xlsx" (10) against ".xlsx" (5) matches,
        // a bare ".xlsx" does not.
        if (fileName.size() > ending.size() && fileName.endsWith(ending))
            return true;
    }
    return false;
}

} // namespace

int filterIndexOfName(const QString& filter, const QString& path, int preferred)
{
    const QString fileName = QFileInfo(path).fileName().toLower();
    // A name with no dot names no type: 0 at once.
    if (!fileName.contains(QLatin1Char('.')))
        return 0;
    const QList<QStringList> entries = filterPatterns(filter);
    // The preferred filter is tried first, so when two filters list the same extension the one
    // already chosen stays; otherwise the first that lists it wins, counted from 1.
    if (preferred >= 1 && preferred <= entries.size() && listsExtension(entries[preferred - 1], fileName))
        return preferred;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (listsExtension(entries[i], fileName))
            return static_cast<int>(i) + 1;
    return 0;
}

QString filterSuffix(const QString& filter, int index)
{
    const QList<QStringList> entries = filterPatterns(filter);
    if (index < 1 || index > entries.size())
        return QString();
    // The first pattern with a real extension decides: "*.jpg *.bmp" gives "jpg", while "*" or
    // "*.*" alone gives empty.
    for (const QString& pattern : entries[index - 1])
        if (pattern.startsWith(QLatin1String("*.")) && pattern != QLatin1String("*.*"))
            return pattern.mid(2);
    return QString();
}

FileChoice savedFileChoice(const FileDialogOptions& options, FileChoice choice)
{
    auto written = [&options](const QString& path) {
        return options.writtenName ? options.writtenName(path) : std::nullopt;
    };
    const bool dotted = QFileInfo(choice.path).fileName().contains(QLatin1Char('.'));
    // Step one: a typed extension that a filter lists picks that filter, and the caller may still
    // rename the path.
    if (const int typed = filterIndexOfName(options.filter, choice.path, choice.filterIndex)) {
        choice.filterIndex = typed;
        choice.path = written(choice.path).value_or(choice.path);
        return choice;
    }
    // Step two: only a dotted name is offered to writtenName; its new name may carry a listed
    // extension, so the filter is matched again, else the box's choice stays.
    if (const std::optional<QString> own = dotted ? written(choice.path) : std::nullopt) {
        if (const int typed = filterIndexOfName(options.filter, *own, choice.filterIndex))
            choice.filterIndex = typed;
        choice.path = *own;
        return choice;
    }
    // Step three, traced: "Kitchen v1.2" with filter "CSV (*.csv)" at index 1 and no writtenName
    // is dotted, ".csv" is not its ending, so own is "csv" and the path becomes "Kitchen
    // v1.2.csv". A box filter such as "All files (*)" gives no own suffix, so only a name without
    // an extension gets defaultSuffix.
    const QString own = filterSuffix(options.filter, choice.filterIndex);
    if (own.isEmpty())
        choice.path = withDefaultSuffix(choice.path, options.defaultSuffix);
    else if (!dotted || choice.path.endsWith(QLatin1Char('.')))
        choice.path = withDefaultSuffix(choice.path, own);
    else
        choice.path += QLatin1Char('.') + own;
    // The chosen type's own extension may be one the caller renames too.
    choice.path = written(choice.path).value_or(choice.path);
    return choice;
}

} // namespace gui
