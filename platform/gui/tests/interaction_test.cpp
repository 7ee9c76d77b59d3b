#include "platform/gui/interaction.h"
#include "platform/gui/dialog_responder.h"
#include "platform/gui/scripted_responder.h"

#include "gui_test_support.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace gui {
namespace {

// Records failures instead of failing the test, to check they are reported.
struct FailureLog {
    QStringList failures;
    ScriptedResponder::FailureHandler handler()
    {
        return [this](const QString& what) { failures << what; };
    }
};

TEST(Interaction, ScriptedAnswersComeInOrderAndRecordWhatWasAsked)
{
    test::Answers answers;
    answers.expectMessage("saved", MessageIcon::Information)
        .expectQuestion(Answer::No, "delete")
        .expectInput(QString("Oak"))
        .expectInput(std::nullopt)
        .expectOpenFile(QString("/data/demand"))
        .expectSaveFile(QString("/data/out.xlsx"), 2)
        .expectFolder(QString("/work"))
        .expectColor(QColor(255, 0, 0))
        .expectFont(std::nullopt)
        .expectOpenUrl();

    Interaction::information("The file was saved.", "Sawrill");
    EXPECT_EQ(Interaction::ask("You want to delete the piece?", MessageButtons::YesNoCancel), Answer::No);
    EXPECT_EQ(Interaction::inputQuery("Material", "Name:", "Pine"), std::optional<QString>("Oak"));
    EXPECT_EQ(Interaction::inputBox("Material", "Name:", "Pine"), "Pine"); // cancelled: the proposal comes back

    FileDialogOptions open;
    open.filter = filterFromPipes("Demand files (*.xml)|*.xml");
    open.folder = "/data";
    open.defaultSuffix = "xml";
    const auto opened = Interaction::openFile(open);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path, "/data/demand.xml");

    FileDialogOptions save;
    save.filter = "Excel (*.xls);;Excel 2007 (*.xlsx)";
    save.fileName = "out";
    const auto saved = Interaction::saveFile(save);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->path, "/data/out.xlsx");
    EXPECT_EQ(saved->filterIndex, 2);

    EXPECT_EQ(Interaction::chooseFolder("Working folder", "/home"), std::optional<QString>("/work"));
    EXPECT_EQ(Interaction::chooseColor(Qt::white), std::optional<QColor>(QColor(255, 0, 0)));
    EXPECT_FALSE(Interaction::chooseFont(QFont()));
    EXPECT_TRUE(Interaction::openUrl(QUrl("https://example.org/help")));

    EXPECT_EQ(answers.pending(), 0);
    const auto& asked = answers.asked();
    ASSERT_EQ(asked.size(), 10u);
    EXPECT_EQ(asked[0].caption, "Sawrill");
    EXPECT_EQ(asked[1].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(asked[1].icon, MessageIcon::Question);
    EXPECT_EQ(asked[2].defaultText, "Pine");
    EXPECT_EQ(asked[4].file.filter, "Demand files (*.xml)");
    EXPECT_EQ(asked[4].file.folder, "/data");
    EXPECT_EQ(asked[5].file.fileName, "out");
    EXPECT_EQ(asked[6].file.folder, "/home");
    EXPECT_EQ(asked[9].url.toString(), "https://example.org/help");
}

TEST(Interaction, UnscriptedQuestionFailsAndGetsTheRefusingAnswer)
{
    FailureLog log;
    {
        ScriptedResponder responder(log.handler());
        EXPECT_EQ(Interaction::ask("Save the demand?", MessageButtons::YesNoCancel), Answer::Cancel);
        EXPECT_EQ(Interaction::ask("Overwrite?", MessageButtons::YesNo), Answer::No);
        EXPECT_FALSE(Interaction::saveFile({}));
        EXPECT_FALSE(Interaction::inputQuery("a", "b", "c"));
    }
    ASSERT_EQ(log.failures.size(), 4);
    EXPECT_TRUE(log.failures[0].contains("unscripted question \"Save the demand?\"")) << log.failures[0].toStdString();
    EXPECT_TRUE(log.failures[2].contains("save dialog"));
}

TEST(Interaction, WrongKindWrongTextAndLeftoversAreReported)
{
    FailureLog log;
    {
        ScriptedResponder responder(log.handler());
        responder.expectQuestion(Answer::Yes, "delete").expectMessage("x").expectOpenFile(QString("/a"));
        Interaction::error("Cannot save the file: /x"); // a message where a question was scripted
        EXPECT_EQ(log.failures.size(), 1);
        // The question is still the next expectation; its text does not match.
        EXPECT_EQ(Interaction::ask("Quit?", MessageButtons::YesNo), Answer::Yes);
        EXPECT_EQ(log.failures.size(), 2);
        responder.verifyDone();
        EXPECT_EQ(log.failures.size(), 4); // message and open dialog never asked
        // An answer the box does not offer is refused.
        responder.expectQuestion(Answer::Cancel);
        EXPECT_EQ(Interaction::ask("Quit?", MessageButtons::YesNo), Answer::No);
        EXPECT_EQ(log.failures.size(), 5);
        responder.expectFolder(QString("/never"));
    }
    EXPECT_EQ(log.failures.size(), 6); // reported when the responder goes away
    EXPECT_TRUE(log.failures.back().contains("folder dialog was never asked"));
}

TEST(Interaction, ResponderRestoresThePreviousOneWhenDestroyed)
{
    test::Answers outer;
    {
        test::Answers inner;
        EXPECT_EQ(&Interaction::responder(), &inner);
    }
    EXPECT_EQ(&Interaction::responder(), &outer);
}

TEST(Interaction, AcceptedPrintDialogPrintsToTheScriptedPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    test::Answers answers;
    answers.expectPrint(false).expectPrint(true, pdf);
    QPrinter printer;
    EXPECT_FALSE(Interaction::printDialog(printer));
    ASSERT_TRUE(Interaction::printDialog(printer, "Sawrill - Results"));
    EXPECT_EQ(answers.asked()[1].caption, "Sawrill - Results");
    {
        QPainter painter(&printer);
        painter.drawText(100, 100, "plan");
    }
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

TEST(Interaction, PrintDialogOffersItsRangesAndAnswersOnlyWithThem)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("range.pdf");
    QStringList failures;
    ScriptedResponder script([&](const QString& what) { failures << what; });
    QPrinter printer;

    // What the dialog offers reaches whoever answers; the answer comes back
    // in the printer.
    PrintDialogOptions sheets;
    sheets.maxPage = 5;
    sheets.selection = true;
    script.expectPrint(pdf, PrintRangeOption::PageRange, 2, 4);
    ASSERT_TRUE(Interaction::printDialog(printer, {}, sheets));
    EXPECT_EQ(script.asked().back().print.maxPage, 5);
    EXPECT_TRUE(script.asked().back().print.selection);
    EXPECT_EQ(printer.printRange(), QPrinter::PageRange);
    EXPECT_EQ(printer.fromPage(), 2);
    EXPECT_EQ(printer.toPage(), 4);
    script.expectPrint(pdf, PrintRangeOption::Selection);
    ASSERT_TRUE(Interaction::printDialog(printer, {}, sheets));
    EXPECT_EQ(printer.printRange(), QPrinter::Selection);
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    // A range the dialog has not got, or pages past its last, cannot be chosen.
    struct Case {
        const char* name;
        PrintRangeOption range;
        int from, to;
    };
    const Case refused[] = {
        {"no selection offered", PrintRangeOption::Selection, 0, 0},
        {"no current page offered", PrintRangeOption::CurrentPage, 0, 0},
        {"pages past the last", PrintRangeOption::PageRange, 2, 6},
        {"pages before the first", PrintRangeOption::PageRange, 0, 3},
    };
    PrintDialogOptions plain;
    plain.maxPage = 5;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        failures.clear();
        script.expectPrint(pdf, c.range, c.from, c.to);
        EXPECT_FALSE(Interaction::printDialog(printer, {}, plain));
        EXPECT_EQ(failures.size(), 1);
    }

    // A printer still holding an earlier dialog's selection starts this one,
    // which has none, at all pages.
    printer.setPrintRange(QPrinter::Selection);
    script.expectPrint(true, pdf);
    ASSERT_TRUE(Interaction::printDialog(printer));
    EXPECT_EQ(printer.printRange(), QPrinter::AllPages);
    script.verifyDone();
}

// In the real save dialog a name typed without extension gets the suffix of
// the filter the person chose there; a name typed with the extension of
// another offered type takes that type, whatever the type box shows.
TEST(Interaction, TheSaveDialogWritesTheTypeTheNameOrTheTypeBoxSays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DialogResponder dialogs;
    Responder* previous = Interaction::setResponder(&dialogs);
    struct Case {
        int boxShows;
        const char* typed;
        int written;
        const char* name;
    };
    for (const Case& c : {Case{1, "plan", 1, "plan.jpeg"}, Case{2, "plan", 2, "plan.bmp"},
                          Case{1, "plan.bmp", 2, "plan.bmp"}, Case{2, "plan.JPEG", 1, "plan.JPEG"}}) {
        SCOPED_TRACE(c.typed);
        QTimer::singleShot(0, [c] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Never left waiting for a person, whatever goes wrong below.
            QTimer::singleShot(10000, dialog, &QDialog::reject);
            // The person picks the filter from its list, types the name and
            // presses Return.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(types && name);
            types->setFocus();
            QTest::keyClick(types, c.boxShows == 2 ? Qt::Key_Down : Qt::Key_Up);
            name->setFocus();
            QTest::keyClicks(name, QString::fromLatin1(c.typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        FileDialogOptions options;
        options.filter = filterFromPipes(QStringLiteral("Images (*.jpeg)|*.jpeg|Images (*.bmp)|*.bmp"));
        options.folder = dir.path();
        options.defaultSuffix = QStringLiteral("jpeg");
        const auto choice = Interaction::saveFile(options);
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->filterIndex, c.written);
        EXPECT_EQ(QFileInfo(choice->path).fileName(), QString::fromLatin1(c.name));
    }
    Interaction::setResponder(previous);
}

// The question before replacing a file is about the file written, asked
// once: Qt's dialog would ask about "job.xls" that is not written, before
// the question about "job.xlsx" that is. No writes nothing.
TEST(Interaction, TheRealSaveDialogAsksOnceAboutTheFileWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"job.xls", "job.xlsx"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    DialogResponder dialogs;
    Responder* previous = Interaction::setResponder(&dialogs);
    for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No}) {
        QStringList asked;
        // Every box that comes up is read and answered, whoever shows it.
        QTimer boxes;
        boxes.setInterval(0);
        QObject::connect(&boxes, &QTimer::timeout, [&asked, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->button(answer))
                return;
            asked << box->text();
            box->button(answer)->click();
        });
        boxes.start();
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTimer::singleShot(10000, dialog, &QDialog::reject);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("job.xls"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        FileDialogOptions options;
        options.filter = filterFromPipes(QStringLiteral("Excel (*.xlsx)|*.xlsx|CSV (*.csv)|*.csv"));
        options.folder = dir.path();
        options.writtenName = [](const QString& path) -> std::optional<QString> {
            if (path.endsWith(QLatin1String(".xls")))
                return path + QLatin1Char('x');
            return std::nullopt;
        };
        const auto choice = Interaction::saveFile(options);
        boxes.stop();
        EXPECT_EQ(asked, QStringList{QStringLiteral("job.xlsx already exists. Do you want to replace it?")});
        if (answer == QMessageBox::Yes) {
            ASSERT_TRUE(choice.has_value());
            EXPECT_EQ(choice->path, dir.filePath(QStringLiteral("job.xlsx")));
            EXPECT_EQ(choice->filterIndex, 1);
        } else {
            EXPECT_FALSE(choice.has_value());
        }
    }
    Interaction::setResponder(previous);
}

// Every save dialog's answer passes the same rule: the typed extension of an
// offered type picks that type, as does an extension the caller writes
// under an offered one (".xls" as ".xlsx"); any other name takes the box's
// type and gets its extension, a dotted name too ("Kitchen v1.2"); only a
// filter of all files leaves a dotted name as typed.
TEST(Interaction, ATypedExtensionOfAnOfferedTypeDecidesTheType)
{
    const QString stats = QStringLiteral("Comma separated (*.csv);;Excel Files (*.xlsx)");
    const QString demandOpen = QStringLiteral("XML (*.xml);;Old (*.tvr);;Excel (*.xls *.xlsx);;Text (*.csv)");
    const QString withAll = QStringLiteral("DXF (*.dxf);;All files (*)");
    struct Case {
        QString filter;
        int boxShows;
        const char* typed;
        int written;
        const char* path;
        bool renamesXls = false;
    };
    const Case cases[] = {
        {stats, 1, "/d/stats1d.xlsx", 2, "/d/stats1d.xlsx"},
        {stats, 2, "/d/stats1d.csv", 1, "/d/stats1d.csv"},
        {stats, 1, "/d/STATS.XLSX", 2, "/d/STATS.XLSX"},
        {stats, 2, "/d/stats1d", 2, "/d/stats1d.xlsx"},
        {stats, 1, "/d/stats1d", 1, "/d/stats1d.csv"},
        {stats, 2, "/d/stats.txt", 2, "/d/stats.txt.xlsx"},
        {stats, 1, "/d/Kitchen v1.2", 1, "/d/Kitchen v1.2.csv"},
        {stats, 2, "/d/Kitchen v1.2", 2, "/d/Kitchen v1.2.xlsx"},
        {stats, 1, "/d/name.", 1, "/d/name.csv"},
        // ".xls" is not ".xlsx", nor the other way round, unless the caller
        // writes the one as the other.
        {stats, 1, "/d/stats.xls", 1, "/d/stats.xls.csv"},
        {stats, 1, "/d/stats.xls", 2, "/d/stats.xlsx", true},
        {stats, 2, "/d/stats.XLS", 2, "/d/stats.XLSx", true},
        {demandOpen, 1, "/d/job.xls", 3, "/d/job.xls"},
        {demandOpen, 3, "/d/job.xlsx", 3, "/d/job.xlsx"},
        // A dotted folder is not an extension.
        {stats, 2, "/d/v1.5/stats", 2, "/d/v1.5/stats.xlsx"},
        {withAll, 2, "/d/plan.dxf", 1, "/d/plan.dxf"},
        {withAll, 2, "/d/plan", 2, "/d/plan.dxf"},
        {withAll, 2, "/d/plan v1.2", 2, "/d/plan v1.2"},
        {withAll, 1, "/d/plan v1.2", 1, "/d/plan v1.2.dxf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileDialogOptions options;
        options.filter = c.filter;
        options.defaultSuffix = QStringLiteral("dxf");
        if (c.renamesXls)
            options.writtenName = [](const QString& path) -> std::optional<QString> {
                if (QFileInfo(path).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0)
                    return path + QLatin1Char('x');
                return std::nullopt;
            };
        const FileChoice written = savedFileChoice(options, FileChoice{QString::fromLatin1(c.typed), c.boxShows});
        EXPECT_EQ(written.filterIndex, c.written);
        EXPECT_EQ(written.path, QString::fromLatin1(c.path));
    }
}

// How the person leaves the real box of a question, once it is up.
enum class Leave { Escape, CloseBox, Rejected, PressYes, PressNo };

struct LeavingRow {
    const char* name;
    MessageButtons buttons;
    bool goesBack; // asked with askOrGoBack
    Leave leave;
    Answer answer;
};

void PrintTo(const LeavingRow& row, std::ostream* out)
{
    *out << row.name;
}

class QuestionLeft : public ::testing::TestWithParam<LeavingRow> {};

// Escape and the close box (what the window system sends the box, Alt+F4
// among it) never answer No to a question whose No throws typed work away:
// they go back. The box's buttons still answer what they say, and any
// other question keeps what its escape button answers. A box rejected from
// outside (a dialog cancelled at the session's end) goes back too.
TEST_P(QuestionLeft, AnswersWhatLeavingTheBoxMeans)
{
    const LeavingRow& row = GetParam();
    DialogResponder dialogs;
    Responder* previous = Interaction::setResponder(&dialogs);
    bool shown = false;
    QTimer::singleShot(0, [&shown, leave = row.leave] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = true;
        // Never left waiting for a person, whatever goes wrong below.
        QTimer::singleShot(10000, box, [box] { box->done(QMessageBox::Ok); });
        QWidget* keys = QApplication::focusWidget();
        QWidget* target = keys && box->isAncestorOf(keys) ? keys : box;
        switch (leave) {
        case Leave::Escape: QTest::keyClick(target, Qt::Key_Escape); break;
        case Leave::CloseBox:
            QWindowSystemInterface::handleCloseEvent(box->windowHandle());
            QCoreApplication::processEvents();
            break;
        case Leave::Rejected: box->reject(); break;
        case Leave::PressYes: box->button(QMessageBox::Yes)->click(); break;
        case Leave::PressNo: box->button(QMessageBox::No)->click(); break;
        }
    });
    const QString text = QStringLiteral("The parts have been changed! You want to save the changes?");
    const Answer answer = row.goesBack ? Interaction::askOrGoBack(text, row.buttons)
                                       : Interaction::ask(text, row.buttons);
    Interaction::setResponder(previous);
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer, row.answer);
}

const LeavingRow kLeavings[] = {
    {"GoesBackByEscape", MessageButtons::YesNo, true, Leave::Escape, Answer::Cancel},
    {"GoesBackByTheCloseBox", MessageButtons::YesNo, true, Leave::CloseBox, Answer::Cancel},
    {"GoesBackWhenRejected", MessageButtons::YesNo, true, Leave::Rejected, Answer::Cancel},
    {"GoesBackByEscapeWithCancel", MessageButtons::YesNoCancel, true, Leave::Escape, Answer::Cancel},
    {"GoesBackAnswersYesPressed", MessageButtons::YesNo, true, Leave::PressYes, Answer::Yes},
    {"GoesBackAnswersNoPressed", MessageButtons::YesNo, true, Leave::PressNo, Answer::No},
    {"EscapeButtonByEscape", MessageButtons::YesNo, false, Leave::Escape, Answer::No},
    {"EscapeButtonByTheCloseBox", MessageButtons::YesNo, false, Leave::CloseBox, Answer::No},
    {"EscapeButtonWithCancelByEscape", MessageButtons::YesNoCancel, false, Leave::Escape, Answer::Cancel},
};

INSTANTIATE_TEST_SUITE_P(RealBox, QuestionLeft, ::testing::ValuesIn(kLeavings),
                         [](const ::testing::TestParamInfo<LeavingRow>& info) { return std::string(info.param.name); });

// A script plays the same: a question escaped or closed gets no button,
// and ask answers what leaving that question's box means.
TEST(Interaction, ScriptedEscapeAndCloseBoxAnswerAsTheBoxWould)
{
    test::Answers script;
    script.expectQuestionEscaped("changed").expectQuestionClosed("changed").expectQuestionEscaped("delete");
    EXPECT_EQ(Interaction::askOrGoBack("The parts have been changed", MessageButtons::YesNo), Answer::Cancel);
    EXPECT_EQ(Interaction::askOrGoBack("The parts have been changed", MessageButtons::YesNo), Answer::Cancel);
    EXPECT_EQ(Interaction::ask("You want to delete the piece?", MessageButtons::YesNo), Answer::No);
    ASSERT_EQ(script.asked().size(), 3u);
    EXPECT_EQ(script.asked()[0].leaving, Leaving::GoesBack);
    EXPECT_EQ(script.asked()[2].leaving, Leaving::EscapeButton);
}

TEST(Interaction, FilterAndSuffixHelpers)
{
    struct Case {
        const char* pipes;
        const char* qt;
    };
    const Case cases[] = {
        {"Excel Files (*.xls)|*.xls", "Excel Files (*.xls)"},
        {"Text|*.txt;*.csv", "Text (*.txt *.csv)"},
        {"Excel (*.xls)|*.xls|All files|*.*", "Excel (*.xls);;All files (*.*)"},
        // The parentheses show what is listed, once, parted by blanks.
        {"Word (*.doc)|*.rtf", "Word (*.rtf)"},
        {"Excel (*.xls, *.xlsx)|*.xls;*.xlsx", "Excel (*.xls *.xlsx)"},
        {"Excel files (*.xls)|*.xls;*.xlsx", "Excel files (*.xls *.xlsx)"},
        {"Old 4(*.tvr)|*.tvr", "Old 4 (*.tvr)"},
        {"*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp", "*.jpg *.jpeg *.bmp;;Bitmaps (*.bmp)"},
        {"*.bmp|*.bmp", "*.bmp"},
        // A description in parentheses that holds no patterns stays.
        {"Images (large)|*.png", "Images (large) (*.png)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterFromPipes(c.pipes), c.qt) << c.pipes;
        if (*c.pipes) {
            EXPECT_TRUE(isQtFilter(filterFromPipes(c.pipes))) << c.pipes;
        }
    }

    // What Qt's dialog cannot read: the pipe form, commas or semicolons
    // between patterns, an empty entry.
    for (const char* bad : {"*.jpg;*.jpeg|*.jpg;*.jpeg", "Excel (*.xls, *.xlsx)", "Pictures (*.jpg;*.bmp)",
                            "Excel (*.xls);;", "xml", "Excel (*.xls) (*.xls, *.xlsx)"})
        EXPECT_FALSE(isQtFilter(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"Excel (*.xls *.xlsx);;All files (*)", "*.jpg *.bmp", "DXF (*.dxf)"})
        EXPECT_TRUE(isQtFilter(QString::fromLatin1(good))) << good;

    EXPECT_EQ(withDefaultSuffix("/a/b", "xml"), "/a/b.xml");
    EXPECT_EQ(withDefaultSuffix("/a/b", ".xml"), "/a/b.xml");
    EXPECT_EQ(withDefaultSuffix("/a/b.csv", "xml"), "/a/b.csv");
    EXPECT_EQ(withDefaultSuffix("/a/b.", "xml"), "/a/b.xml");
    EXPECT_EQ(withDefaultSuffix("/a/b", ""), "/a/b");
}

TEST(InteractionDeathTest, HeadlessQuestionWithoutResponderStopsInsteadOfWaiting)
{
    EXPECT_DEATH(Interaction::ask("Anybody there?", MessageButtons::YesNo), "nobody answers the question");
}

} // namespace
} // namespace gui
