#include "platform/gui/dialog_responder.h"

#include "platform/gui/form.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>

#include <algorithm>

namespace gui {

namespace {

QWidget* dialogParent()
{
    return QApplication::activeWindow();
}

// A dialog takes the keyboard while it is open. On some desktops (a bare X
// server among them) nothing hands it back when the dialog closes, and the
// window the person was in stays without the keyboard: what they type next
// is lost. The window and the control that had the keyboard get it back.
class KeyboardReturn {
public:
    KeyboardReturn()
        : m_window(QApplication::activeWindow())
        , m_focus(QApplication::focusWidget())
    {
        // A dialog right after another: the window has not had the keyboard
        // back yet (that goes through the event loop), so it is the one the
        // dialog before handed it to.
        if (!m_window && handedTo().window && handedTo().window->isVisible()) {
            m_window = handedTo().window;
            m_focus = handedTo().focus;
        }
    }
    ~KeyboardReturn()
    {
        if (!m_window || !m_window->isVisible())
            return;
        // A window under a modal form still open is not the one to wake.
        QWidget* modal = QApplication::activeModalWidget();
        if (QApplication::activeWindow() != m_window && (!modal || modal == m_window))
            m_window->activateWindow();
        if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->window() == m_window
            && QApplication::focusWidget() != m_focus)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
        handedTo() = {m_window, m_focus};
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

private:
    struct Keyboard {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    static Keyboard& handedTo()
    {
        static Keyboard last;
        return last;
    }

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

QString captionOr(const QString& caption)
{
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::None: break;
    }
    return QMessageBox::NoButton;
}

QStringList filterList(const QString& filter)
{
    return filter.isEmpty() ? QStringList() : filter.split(QLatin1String(";;"));
}

// A message box. For a question that goes back, Escape and the close box
// leave it without an answer (rejected: no button), where QMessageBox
// would press its escape button for both, which in a box of Yes and No is
// No.
class MessageBox : public QMessageBox {
public:
    MessageBox(const Request& request, QWidget* parent)
        : QMessageBox(boxIcon(request.icon), captionOr(request.caption), request.text, QMessageBox::NoButton, parent)
        , m_goesBack(request.kind == RequestKind::Question && request.leaving == Leaving::GoesBack)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_goesBack && event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (m_goesBack)
            QDialog::closeEvent(event);
        else
            QMessageBox::closeEvent(event);
    }

private:
    bool m_goesBack;
};

std::optional<FileChoice> runFileDialog(const Request& request, QFileDialog::AcceptMode mode)
{
    const KeyboardReturn keyboard;
    const FileDialogOptions& options = request.file;
    QFileDialog dialog(dialogParent(), options.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Interaction asks before replacing, about the file really written: the
    // dialog would ask about the name as typed ("job.xls" for a "job.xlsx").
    if (mode == QFileDialog::AcceptSave)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = filterList(options.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = options.filterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
    if (!options.folder.isEmpty())
        dialog.setDirectory(options.folder);
    if (!options.fileName.isEmpty())
        dialog.selectFile(options.fileName);
    // The suffix follows the filter chosen, so the name the dialog shows is
    // the one savedFileChoice settles on for a name typed without one.
    auto suffixOf = [&options, &filters](const QString& filter) {
        const QString own = filterSuffix(options.filter, static_cast<int>(filters.indexOf(filter)) + 1);
        return own.isEmpty() ? options.defaultSuffix : own;
    };
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    } else if (!options.defaultSuffix.isEmpty()) {
        dialog.setDefaultSuffix(options.defaultSuffix);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileChoice choice;
    choice.path = dialog.selectedFiles().front();
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    choice.filterIndex = chosen >= 0 ? static_cast<int>(chosen) + 1 : 1;
    return choice;
}

} // namespace

Answer DialogResponder::message(const Request& request)
{
    const KeyboardReturn keyboard;
    MessageBox box(request, dialogParent());
    switch (request.buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Named always, so that Return presses what the scripted answers give
    // for it (returnAnswer), whatever the desktop's order of the buttons.
    box.setDefaultButton(standardButton(returnAnswer(request)));
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::None;
    }
}

std::optional<QString> DialogResponder::input(const Request& request)
{
    const KeyboardReturn keyboard;
    QInputDialog dialog(dialogParent());
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput, false);
    dialog.setWindowTitle(captionOr(request.caption));
    dialog.setLabelText(request.text);
    dialog.setTextValue(request.defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<FileChoice> DialogResponder::openFile(const Request& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<FileChoice> DialogResponder::saveFile(const Request& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> DialogResponder::folder(const Request& request)
{
    const KeyboardReturn keyboard;
    const QString chosen = QFileDialog::getExistingDirectory(
        dialogParent(), request.file.title, request.file.folder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<QColor> DialogResponder::color(const Request& request)
{
    const KeyboardReturn keyboard;
    const QColor chosen =
        QColorDialog::getColor(request.color, dialogParent(), request.caption, QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> DialogResponder::font(const Request& request)
{
    const KeyboardReturn keyboard;
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, request.font, dialogParent(), request.caption, QFontDialog::DontUseNativeDialog);
    if (!ok)
        return std::nullopt;
    return chosen;
}

bool DialogResponder::print(const Request& request, QPrinter& printer)
{
    const KeyboardReturn keyboard;
    QPrintDialog dialog(&printer, dialogParent());
    if (!request.caption.isEmpty())
        dialog.setWindowTitle(request.caption);
    const PrintDialogOptions& o = request.print;
    dialog.setMinMax(o.minPage, std::max(o.minPage, o.maxPage));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, o.printToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, o.pageRange);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, o.selection);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, o.currentPage);
    return dialog.exec() == QDialog::Accepted;
}

int DialogResponder::modal(const Request&, Form& form)
{
    const KeyboardReturn keyboard;
    return form.execModal();
}

bool DialogResponder::openUrl(const Request& request)
{
    return QDesktopServices::openUrl(request.url);
}

} // namespace gui
