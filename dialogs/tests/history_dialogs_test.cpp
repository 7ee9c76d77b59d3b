/*
 * Tests the 1D and 2D history dialogs end to end. Rows go from the XML history file through
 * LoadHistoryFile into the grid, are changed by typed keys, and leave again through
 * ShowUsedWaste1D's OK, the export and print buttons, or the dialog's destructor, which stores
 * column widths in the registry. Each test gets a fresh TfHistory1D over a temporary home, and
 * scripted answers reply to every modal, question, message, file dialog and print dialog. The row
 * helpers give each record a waste of 1/2 and a demand file "plan", and the expected grid and
 * export texts below follow from that.
 */
#include "dialogs/history_dialogs.h"

#include "dialogs/history_commands.h"
#include "dialogs/history_export.h"
#include "dialogs/history_grid_records.h"
#include "dialogs/size_field.h"
#include "languages/own_text_cell_files.h"
#include "languages/own_text_read_texts.h"
#include "languages/slot_qstring.h"
#include "languages/language_tables.h"
#include "model/fractional_text.h"
#include "model/history_records.h"
#include "model/lista.h"
#include "model/stock_history_files.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/gui/scripted_responder.h"
#include "platform/gui/spreadsheet.h"
#include "platform/gui/tests/gui_test_support.h"
#include "platform/registry.h"
#include "platform/tests/c_library_locale.h"
#include "platform/tests/temp_home.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The question the Clear button asks; expectQuestion matches this text before it answers Yes or
// No.
const QString kDeleteAll = QStringLiteral("Delete ALL ?");

// Converts UTF-8 to QString, for paths and names handed to the dialogs and to the scripted
// answers.
QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Goes through QString to UTF-16, the string type that the history records and the load and save
// functions take.
std::u16string u(const std::string& text)
{
    return q(text).toStdU16String();
}

// Comparing these bytes before and after a step is how the tests tell whether a file was
// rewritten.
std::string readBytes(const std::string& path)
{
    std::string bytes;
    platform::readFile(path, bytes);
    return bytes;
}

// Gives bare names, not paths, and an empty list for a missing folder, which the tests read as no
// backup having been made.
std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    return names;
}

// Every row built here has waste 1/2 and file "plan", which is why column 3 shows "1/2" and each
// CSV line ends in ",1/2,plan,". For example, a used value of 5 shows as "5" in column 2.
what_to_save_to_history_1d row1D(const char16_t* time, const char16_t* material, int32_t used, const char16_t* comment)
{
    what_to_save_to_history_1d r;
    r.time.text = time;
    r.material.text = material;
    r.total_used_length = used;
    r.garbage_waste.numerator = 1;
    r.garbage_waste.denominator = 2;
    r.filename.text = u"plan";
    r.comment.text = comment;
    return r;
}

// The array is sized to the row count first and then filled in the given order, so items[0] is the
// first row passed.
what_to_save_to_history_1d_array history1D(std::initializer_list<what_to_save_to_history_1d> rows)
{
    what_to_save_to_history_1d_array array;
    array.resize(static_cast<int32_t>(rows.size()));
    int i = 0;
    for (const auto& r : rows)
        array.items[i++] = r;
    return array;
}

// A pending list that owns its rows, as the main window's does.
struct PendingRows {
    // The list holds untyped pointers in data; the destructor casts each back and deletes it, so
    // every row must come from add.
    TLista list;
    ~PendingRows()
    {
        for (TListaNode* n = list.head; n; n = n->next)
            delete static_cast<what_to_save_to_history_1d*>(n->data);
    }
    // Returns the heap copy, not the argument, so a test can keep the reference and later see
    // comments the dialog copied back after OK.
    what_to_save_to_history_1d& add(const what_to_save_to_history_1d& row)
    {
        auto* made = new what_to_save_to_history_1d(row);
        list.Append(made);
        return *made;
    }
};

// English is loaded once for the suite, so a test that switches language must load English again
// before it ends.
class HistoryDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadLanguageEnglish(); }

    void SetUp() override
    {
        // The work folder must exist before the dialog or any save uses it; work("") is that
        // folder with a trailing slash, so prepare lambdas append names directly.
        std::filesystem::create_directories(work(""));
        dialog = std::make_unique<TfHistory1D>();
    }

    std::string work(const std::string& name) const { return home.file("work/" + name); }
    std::u16string workingDir() const { return u(work("")); }
    // pgHistory holds the rows; pgCaptionHistory is the separate one-row title grid above it.
    gui::DataGrid& grid() { return *dialog->pgHistory; }
    void saveHistory(const what_to_save_to_history_1d_array& rows)
    {
        // ASSERT inside a void helper returns only from the helper: a failed save marks the test
        // as failed, but the test goes on.
        ASSERT_TRUE(SaveHistory1DXmlFile(u(work("history1d.xml")), rows));
    }
    what_to_save_to_history_1d_array loadHistory(const std::string& path)
    {
        what_to_save_to_history_1d_array rows;
        // EXPECT rather than ASSERT, so a failed load still returns the array and the count checks
        // that follow report the damage.
        EXPECT_TRUE(LoadHistory1DXmlFile(u(path), rows));
        return rows;
    }
    // Types a comment (or any cell) as a person does: the cell selected, the
    // text typed, Return. False where no editor opens or the text is refused.
    bool type(int col, int row, const QString& text)
    {
        // Only the first character goes to the grid itself, as the keystroke that opens an editor;
        // a column that opens none makes this return false.
        if (!grid().setFocusCell(col, row))
            return false;
        QTest::keyClicks(&grid(), text.left(1));
        if (!grid().isEditing())
            return false;
        // The rest goes to the open editor, then Return commits; if the grid is still editing
        // afterwards, the commit was refused.
        QTest::keyClicks(grid().editorWidget(), text.mid(1));
        QTest::keyClick(grid().editorWidget(), Qt::Key_Return);
        return !grid().isEditing();
    }

    // Members are destroyed in reverse order, so the dialog goes first and its destructor still
    // has the home and the answers around it.
    platform::test::TempHome home;
    gui::test::Answers answers;
    std::unique_ptr<TfHistory1D> dialog;
};

TEST_F(HistoryDialogs, GridRecordsShowSizesAsTypedAndReadThemBack)
{
    what_to_save_to_history_1d twelveAndAHalf = row1D(u"2017/3/5/14/2/33", u"Oak", 12, u" a comment ");
    // The whole 12 stays, and the fraction 1/2 is set beside it; the grid writes this as the whole
    // part, a space and the fraction.
    twelveAndAHalf.total_used_length.numerator = 1;
    twelveAndAHalf.total_used_length.denominator = 2;
    const auto rows = history1D({twelveAndAHalf, row1D(u"t2", u"Pine", 3, u"")});

    History1DToGrid(rows, grid());
    ASSERT_EQ(grid().rowCount(), 2);
    // Column 2 is the used length and column 3 the waste, which row1D fixes at 1/2.
    EXPECT_EQ(grid().cellText(2, 0), QStringLiteral("12 1/2"));
    EXPECT_EQ(grid().cellText(3, 0), QStringLiteral("1/2"));
    what_to_save_to_history_1d_array back;
    History1DFromGrid(back, grid());
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.items[0].total_used_length, twelveAndAHalf.total_used_length);
    EXPECT_EQ(back.items[0].comment.text, u"a comment"); // trimmed on the way back
    EXPECT_EQ(back.items[1].material.text, u"Pine");

    // An empty array changes nothing; clearing leaves one row of empty texts,
    // which reads back as one empty record.
    History1DToGrid(what_to_save_to_history_1d_array{}, grid());
    EXPECT_EQ(grid().rowCount(), 2);
    ClearHistory1DGrid(grid());
    ASSERT_EQ(grid().rowCount(), 1);
    for (int col = 0; col < HistoryForm::kColCount; ++col) {
        // Cleared cells are set to empty text, not left unset, so every column reads back as an
        // empty field and the waste fraction as 0.
        EXPECT_FALSE(grid().isCellUnset(col, 0));
        EXPECT_TRUE(grid().cellText(col, 0).isEmpty());
    }
    History1DFromGrid(back, grid());
    ASSERT_EQ(back.count, 1);
    EXPECT_TRUE(back.items[0].time.text.empty());
    EXPECT_DOUBLE_EQ(FractionToDouble(back.items[0].garbage_waste), 0.0);
}

TEST_F(HistoryDialogs, LoadsTheXmlHistoryOfEachKind)
{
    // The captions come from the English table loaded for the suite; column 0 is the date and
    // column 2 the used length.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("History: 1D"));
    EXPECT_EQ(dialog->pgCaptionHistory->cellText(2, 0), QStringLiteral("Total used length"));
    EXPECT_EQ(dialog->pgCaptionHistory->cellText(0, 0), QStringLiteral("Date(y/m/d/h/m/s)"));

    // No file: the grid stays as the opener left it.
    grid().setCellText(1, 0, QStringLiteral("kept"));
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    EXPECT_EQ(grid().cellText(1, 0), QStringLiteral("kept"));

    saveHistory(history1D({row1D(u"t1", u"Oak", 5, u"c1"), row1D(u"t2", u"Pine", 7, u"c2")}));
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    ASSERT_EQ(grid().rowCount(), 2);
    EXPECT_EQ(grid().cellText(1, 1), QStringLiteral("Pine"));
    EXPECT_EQ(grid().cellText(2, 1), QStringLiteral("7"));
    // This flag stays false after a good load; in the save-failure cases an unreadable file shows
    // the effect it has on the later write.
    EXPECT_FALSE(dialog->historyFileUnreadable());

    // A file without rows shows one empty row.
    saveHistory(what_to_save_to_history_1d_array{});
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    ASSERT_EQ(grid().rowCount(), 1);
    EXPECT_TRUE(grid().cellText(1, 0).isEmpty());

    TfHistory2D sheets;
    // The 2D dialog has the same layout, but its column 2 holds the used area instead of the used
    // length.
    EXPECT_EQ(sheets.windowTitle(), QStringLiteral("History: 2D"));
    EXPECT_EQ(sheets.pgCaptionHistory->cellText(2, 0), QStringLiteral("Total used area"));
    what_to_save_to_history_2d_array areas;
    areas.resize(1);
    areas.items[0].material.text = u"Glass";
    areas.items[0].total_used_area = 4;
    ASSERT_TRUE(SaveHistory2DXmlFile(u(work("history2d.xml")), areas));
    sheets.LoadHistoryFile(u(work("history2d.xml")));
    ASSERT_EQ(sheets.pgHistory->rowCount(), 1);
    EXPECT_EQ(sheets.pgHistory->cellText(1, 0), QStringLiteral("Glass"));
    EXPECT_EQ(sheets.pgHistory->cellText(2, 0), QStringLiteral("4"));
}

// A history written by another hand: a comment with a line break and a tab
// is kept with spaces, a material holding a lone surrogate (as "&#xD800;")
// is left out, an XML comment inside a material is none of it, a control at
// its edge goes with the rest kept, and a number ends at a control inside
// it. One message names them all with the file and their places, the
// surrogate by its code, as U+FFFF is named, and each text changed as the
// file holds it, comments shown, beside what was read.
TEST_F(HistoryDialogs, ARowsTextsThatCannotStandAreKeptOrLeftOutAndTold)
{
    const std::string path = work("history1d.xml");
    // Written raw, not through the saver, so the file holds character references, XML comments and
    // a control byte exactly as given; the literal "\x01" "2" is split so that the escape ends
    // after 01 and the 2 stays a digit.
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<data><history1d>"
           "<row><time>t1</time><material>Oak</material><comment>two&#10;lines&#9;here</comment></row>"
           "<row><time>t2</time><material>Pi&#xD800;ne</material><comment>c2</comment></row>"
           "<row><time>t3</time><material>Elm&#xFFFF;</material><comment>c3</comment></row>"
           "<row><time>t4</time><material>Oak <!-- note --> veneer</material><comment>c4</comment></row>"
           "<row><time>t5</time><material>&#x1;Jo&#x200B;hn<!--x-->ny</material>"
           "<total_used_length>1\x01" "2</total_used_length></row>"
           "</history1d></data>\n";
    gui::ScriptedResponder script;
    // One message is expected, matched by the path of row 2; its whole text is checked below
    // through asked().
    script.expectMessage(QStringLiteral("history1d/row[2]/material"));
    dialog->LoadHistoryFile(u(path));
    script.verifyDone();
    // All five rows stay, even those whose material was left out; only that text is dropped.
    ASSERT_EQ(grid().rowCount(), 5);
    EXPECT_EQ(grid().cellText(HistoryForm::kCommentCol, 0), QStringLiteral("two lines here"));
    // A comment is no part of the text around it, and is told.
    EXPECT_EQ(grid().cellText(1, 3), QStringLiteral("Oak  veneer"));
    // Rows at index 1 and 2 are row[2] and row[3] in the message, whose materials held U+D800 and
    // U+FFFF, so their cells are empty.
    EXPECT_EQ(grid().cellText(1, 1), QString());
    EXPECT_EQ(grid().cellText(1, 2), QString());
    const QString told = script.asked().front().text;
    const QString file = QString::fromStdString(path);
    // Each language text takes the file path as its argument, so both headings must name this
    // exact file.
    EXPECT_TRUE(told.contains(lt(ownTxtFileTextsLeftOut).arg(file))) << told.toStdString();
    EXPECT_TRUE(told.contains(lt(ownTxtFileTextsChanged).arg(file))) << told.toStdString();
    // The text as the file holds it shows the line break and the tab as visible control pictures,
    // then an arrow, the text as read, and the reason.
    EXPECT_TRUE(told.contains(QStringLiteral("history1d/row[1]/comment: two\u240Alines\u2409here \u2192 two lines here "
                                              "(a tab or a line break became a space)\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("(U+D800)"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("history1d/row[3]/material"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("(U+FFFF)"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("history1d/row[4]/material: Oak <!-- note --> veneer \u2192 Oak  veneer "
                                              "(a comment or a processing instruction was left out)")))
        << told.toStdString();
    // The zero-width space is kept in the cell, while the message writes it as <U+200B> so that it
    // can be seen.
    EXPECT_EQ(grid().cellText(1, 4), QStringLiteral("Jo\u200Bhnny"));
    // The used length stops at the control byte: "1", then 0x01, then "2" reads as 1.
    EXPECT_EQ(grid().cellText(HistoryForm::kUsedCol, 4), QStringLiteral("1"));
    EXPECT_TRUE(told.contains(
        QStringLiteral("history1d/row[5]/material: \u2401Jo<U+200B>hn<!--x-->ny \u2192 Jo<U+200B>hnny (a control "
                       "character at the start or end was left out; a comment or a processing instruction was left "
                       "out)\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("history1d/row[5]/total_used_length: 1\u2401" "2 \u2192 1 "
                                              "(the number was read only up to a control character inside it)")))
        << told.toStdString();
    // The left-out texts come first, then the changed one.
    EXPECT_LT(told.indexOf(QStringLiteral("row[2]")), told.indexOf(QStringLiteral("row[1]")));
}

TEST_F(HistoryDialogs, OnlyCommentsChangeAndEachSetsTheFlagOfItsRows)
{
    saveHistory(history1D({row1D(u"t1", u"Oak", 5, u""), row1D(u"t2", u"Pine", 7, u"")}));
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    // A row appended after the load counts as pending because PendingRowCount marks one row at the
    // end; with 3 rows, rows 0 and 1 are saved and row 2 is pending.
    grid().appendRow(); // a pending row
    grid().setCellText(1, 2, QStringLiteral("Birch"));
    dialog->PendingRowCount = 1;

    // typed says whether the edit is accepted; saved and pending are the values expected in the
    // two flags after it.
    struct Case {
        int col, row;
        bool typed;
        uint8_t saved, pending;
    };
    // Material and used-length cells refuse edits in saved and pending rows alike; a comment in
    // row 2 sets only the pending flag, and one in row 1 only the saved flag.
    const Case cases[] = {
        {HistoryForm::kMaterialCol, 0, false, 0, 0},
        {HistoryForm::kMaterialCol, 2, false, 0, 0},
        {HistoryForm::kUsedCol, 1, false, 0, 0},
        {HistoryForm::kCommentCol, 2, true, 0, 1},
        {HistoryForm::kCommentCol, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "col " << c.col << " row " << c.row);
        // Case 4 sets the pending flag and case 5 expects it to be 0 again, which shows that
        // FormShow resets both flags.
        dialog->FormShow();
        const QString before = grid().cellText(c.col, c.row);
        EXPECT_EQ(type(c.col, c.row, QStringLiteral("new")), c.typed);
        EXPECT_EQ(grid().cellText(c.col, c.row), c.typed ? QStringLiteral("new") : before);
        EXPECT_EQ(dialog->SavedRowsEdited, c.saved);
        EXPECT_EQ(dialog->PendingRowsEdited, c.pending);
    }

    // The handler's own rule: any column but the comment keeps its old text;
    // a comment committed unchanged is no edit.
    dialog->FormShow();
    QString text = QStringLiteral("typed");
    dialog->pgHistoryCellChanged(HistoryForm::kMaterialCol, 0, text, QStringLiteral("Oak"));
    EXPECT_EQ(text, QStringLiteral("Oak"));
    text = QStringLiteral("same");
    dialog->pgHistoryCellChanged(HistoryForm::kCommentCol, 0, text, QStringLiteral("same"));
    EXPECT_EQ(dialog->SavedRowsEdited, 0);
}

TEST_F(HistoryDialogs, OkCopiesPendingCommentsAndRewritesTheSavedRows)
{
    saveHistory(history1D({row1D(u"t1", u"Oak", 5, u"old"), row1D(u"t2", u"Pine", 7, u"")}));
    PendingRows pending;
    pending.add(row1D(u"t3", u"Birch", 2, u""));
    // Kept by reference, so the comment copied back into this pending record can be checked after
    // the modal ends.
    what_to_save_to_history_1d& last = pending.add(row1D(u"t4", u"Ash", 1, u""));

    answers.expectModal(
        [&](gui::Form&) {
            // Two saved rows plus two pending rows make 4, with the pending rows last, so Ash sits
            // at row 3 and shows its waste of 1/2.
            EXPECT_EQ(grid().rowCount(), 4);
            EXPECT_EQ(dialog->PendingRowCount, 2);
            EXPECT_EQ(grid().cellText(1, 3), QStringLiteral("Ash"));
            EXPECT_EQ(grid().cellText(3, 3), QStringLiteral("1/2"));
            EXPECT_TRUE(type(HistoryForm::kCommentCol, 0, QStringLiteral("checked")));
            EXPECT_TRUE(type(HistoryForm::kCommentCol, 3, QStringLiteral("offcut kept")));
            return gui::ModalResult::Ok;
        },
        QStringLiteral("fHistory1D"));
    // The result is the one the script returned; the checks after it show what OK did to the file,
    // the pending list and the grid.
    EXPECT_EQ(ShowUsedWaste1D(*dialog, workingDir(), pending.list), gui::ModalResult::Ok);

    // The comment typed on row 3 went back into the pending record and not into the file, whose
    // count stays 2.
    EXPECT_EQ(last.comment.text, u"offcut kept");
    const auto saved = loadHistory(work("history1d.xml"));
    ASSERT_EQ(saved.count, 2); // the pending rows stay pending
    EXPECT_EQ(saved.items[0].comment.text, u"checked");
    EXPECT_EQ(saved.items[1].material.text, u"Pine");
    // Exactly one backup is expected; rfind with position 0 is the starts-with test for the
    // history1d_ prefix.
    const auto backups = filesIn(work("backup/history1d"));
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].rfind("history1d_", 0), 0u);
    // The backup holds the same bytes as the history file once OK has finished.
    EXPECT_EQ(readBytes(work("backup/history1d/" + backups[0])), readBytes(work("history1d.xml")));
    ASSERT_EQ(grid().rowCount(), 1); // emptied after the showing
    EXPECT_TRUE(grid().cellText(0, 0).isEmpty());
}

TEST_F(HistoryDialogs, APendingCommentAloneWritesNoFileAndTheFirstPendingRowFillsTheBlankRow)
{
    PendingRows pending;
    what_to_save_to_history_1d& only = pending.add(row1D(u"t1", u"Oak", 2, u""));
    answers.expectModal([&](gui::Form&) {
        // With no history file the grid starts with one blank row, and the first pending row fills
        // it instead of going below it, so the count stays 1.
        EXPECT_EQ(grid().rowCount(), 1);
        EXPECT_EQ(grid().cellText(0, 0), QStringLiteral("t1"));
        EXPECT_TRUE(type(HistoryForm::kCommentCol, 0, QStringLiteral("mine")));
        return gui::ModalResult::Ok;
    });
    EXPECT_EQ(ShowUsedWaste1D(*dialog, workingDir(), pending.list), gui::ModalResult::Ok);
    EXPECT_EQ(only.comment.text, u"mine");
    // Only a pending record's comment changed, so no history file is created.
    EXPECT_FALSE(platform::fileExists(work("history1d.xml")));
}

TEST_F(HistoryDialogs, ClearAsksFirstAndOnlyOkWritesTheEmptiedHistory)
{
    saveHistory(history1D({row1D(u"t1", u"Oak", 5, u"c")}));
    const std::string before = readBytes(work("history1d.xml"));
    PendingRows pending;
    pending.add(row1D(u"t2", u"Pine", 2, u""));

    // No keeps the rows; Yes leaves one empty row, and Cancel then writes nothing.
    answers.expectModal([&](gui::Form&) {
        answers.expectQuestion(gui::Answer::No, kDeleteAll);
        dialog->bbClear->click();
        EXPECT_EQ(grid().rowCount(), 2);
        EXPECT_EQ(dialog->SavedRowsEdited, 0);
        answers.expectQuestion(gui::Answer::Yes, kDeleteAll);
        dialog->bbClear->click();
        EXPECT_EQ(grid().rowCount(), 1);
        EXPECT_TRUE(grid().cellText(1, 0).isEmpty());
        // Clearing counts as an edit of the saved rows, and it also takes the pending row off the
        // grid, so PendingRowCount drops to 0.
        EXPECT_EQ(dialog->SavedRowsEdited, 1);
        EXPECT_EQ(dialog->PendingRowCount, 0);
        // The Cancel button closes the dialog, so the script returns None and the Cancel checked
        // below comes from that button.
        dialog->bbCancel->click();
        return gui::ModalResult::None;
    });
    EXPECT_EQ(ShowUsedWaste1D(*dialog, workingDir(), pending.list), gui::ModalResult::Cancel);
    EXPECT_EQ(readBytes(work("history1d.xml")), before);
    // Cancel after Clear leaves the file byte for byte as it was, and no backup is made.
    EXPECT_TRUE(filesIn(work("backup/history1d")).empty());

    // Clear, a comment on the one row left, OK: the file holds that one
    // record and the pending row is still pending, untouched.
    answers.expectModal([&](gui::Form&) {
        answers.expectQuestion(gui::Answer::Yes, kDeleteAll);
        dialog->bbClear->click();
        EXPECT_TRUE(type(HistoryForm::kCommentCol, 0, QStringLiteral("fresh start")));
        return gui::ModalResult::Ok;
    });
    EXPECT_EQ(ShowUsedWaste1D(*dialog, workingDir(), pending.list), gui::ModalResult::Ok);
    const auto saved = loadHistory(work("history1d.xml"));
    ASSERT_EQ(saved.count, 1);
    // The single record is the cleared row: empty time, used length 0, and only the typed comment.
    EXPECT_TRUE(saved.items[0].time.text.empty());
    EXPECT_EQ(saved.items[0].comment.text, u"fresh start");
    EXPECT_DOUBLE_EQ(FractionToDouble(saved.items[0].total_used_length), 0.0);
    EXPECT_EQ(filesIn(work("backup/history1d")).size(), 1u);
    // The pending record was cleared off the grid before the comment was typed, so it stays as it
    // was added, with its comment still empty.
    ASSERT_EQ(pending.list.count, 1);
    EXPECT_TRUE(static_cast<what_to_save_to_history_1d*>(pending.list.head->data)->comment.text.empty());
}

// Each case prepares the work folder so that one step of the save fails, then names the messages
// it expects and which files must change.
struct SaveFailure {
    const char* name;
    std::function<void(const std::string& workDir)> prepare;
    QString loadMessage;           // shown before the dialog; empty: none
    // Matched in this order after OK, each to the message that appears.
    std::vector<QString> messages; // shown after OK, in order
    // True when history1d.xml no longer holds the bytes read before the dialog opened.
    bool historyWritten;
    // True when the backup folder holds any file after OK.
    bool backupWritten;
    // Lets gtest print a case by its name.
    friend void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }
};

class HistorySaveFailures : public HistoryDialogs, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(HistorySaveFailures, AreReportedWithThePathAndLoseNothing)
{
    const SaveFailure& c = GetParam();
    c.prepare(work(""));
    const std::string before = readBytes(work("history1d.xml"));
    PendingRows pending;
    // The load message appears before the modal opens, so it is scripted first.
    if (!c.loadMessage.isEmpty())
        answers.expectMessage(c.loadMessage);
    answers.expectModal([&](gui::Form&) {
        answers.expectQuestion(gui::Answer::Yes, kDeleteAll);
        dialog->bbClear->click();
        // Queued inside the modal, after Clear has given the save something to write, so they
        // match the messages that follow OK.
        for (const QString& m : c.messages)
            answers.expectMessage(m);
        return gui::ModalResult::Ok;
    });
    EXPECT_EQ(ShowUsedWaste1D(*dialog, workingDir(), pending.list), gui::ModalResult::Ok);
    EXPECT_EQ(readBytes(work("history1d.xml")) != before, c.historyWritten);
    EXPECT_EQ(!filesIn(work("backup/history1d")).empty(), c.backupWritten);
}

// Three cases: a cut-off file that cannot be read is never written and never backed up; a folder
// standing where history1d.xml belongs cannot be written, yet a backup is made; a plain file named
// backup blocks the backup folder while the history is still written.
const SaveFailure kSaveFailures[] = {
    {"AnUnreadableHistoryIsNeverWrittenOver",
     [](const std::string& dir) { platform::writeFileAtomic(dir + "history1d.xml", "<data><history1d><row>"); },
     QStringLiteral("cannot be read"), {QStringLiteral("were not saved")}, false, false},
    {"AHistoryThatCannotBeWrittenIsNamed",
     [](const std::string& dir) { std::filesystem::create_directories(dir + "history1d.xml"); }, QString(),
     {QStringLiteral("Cannot save the file:")}, false, true},
    {"ABackupThatCannotBeWrittenIsNamed",
     [](const std::string& dir) { platform::writeFileAtomic(dir + "backup", "a file where the folder belongs"); },
     QString(), {QStringLiteral("backup/history1d/history1d_")}, true, false},
};

// The case name becomes the test name, so each must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, HistorySaveFailures, ::testing::ValuesIn(kSaveFailures),
                         [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

TEST_F(HistoryDialogs, TheCaptionGridSetsTheColumnWidthsThatTheRegistryKeeps)
{
    dialog->pgCaptionHistory->setColWidth(1, 9);
    dialog->pgCaptionHistoryColumnResized(1, 9, 100);
    EXPECT_EQ(dialog->pgCaptionHistory->colWidth(1), 100);
    EXPECT_EQ(grid().colWidth(1), 100);
    dialog->pgCaptionHistory->setColWidth(2, 10);
    dialog->pgCaptionHistoryColumnResized(2, 10, 100);
    EXPECT_EQ(grid().colWidth(2), 10);

    grid().setColWidth(5, 77);
    // Destroying the dialog writes each column's width as a value named History1D plus the column
    // number.
    dialog.reset(); // saves the widths
    {
        platform::Registry registry;
        ASSERT_TRUE(registry.openKey(dialogs::kRegistryKey, false));
        EXPECT_EQ(registry.readInteger("History1D2"), 10);
        EXPECT_EQ(registry.readInteger("History1D5"), 77);
        // Value 4 is removed and value 3 changed, to see how the next dialog reads them back.
        registry.deleteValue("History1D4");
        registry.writeInteger("History1D3", 55);
    }
    dialog = std::make_unique<TfHistory1D>();
    EXPECT_EQ(grid().colWidth(2), 10);
    // Value 3 reached the caption grid, and column 5 lacks the stored 77, so the values are read
    // in column order and the reading ends at the first missing one.
    EXPECT_EQ(dialog->pgCaptionHistory->colWidth(3), 55);
    EXPECT_EQ(grid().colWidth(5), 100); // the reading stopped at the missing value 4
}

TEST_F(HistoryDialogs, EachTitleStandsOverItsColumnInEveryLanguage)
{
    // The longest date and file name, so the width checks below test the widest texts.
    what_to_save_to_history_1d accepted = row1D(u"2026/12/13/14/05/33", u"glass", 2500, u"");
    accepted.filename.text = u"kitchen order.xml";
    // Rows enough for the history grid's own vertical scroll bar, which the
    // caption grid has not.
    what_to_save_to_history_1d_array many;
    many.resize(60);
    for (int32_t i = 0; i < many.count; ++i)
        many.items[i] = i == 0 ? accepted : row1D(u"2026/12/14/09/10/11", u"oak", 120 + i, u"second cut");
    saveHistory(many);
    struct Language {
        const char* name;
        void (*load)();
    };
    for (const Language& language : {Language{"English", LoadLanguageEnglish}, Language{"German", LoadLanguageGerman},
                                     Language{"Russian", LoadLanguageRussian}, Language{"Chinese", LoadLanguageChinese}}) {
        SCOPED_TRACE(language.name);
        // Each language is loaded before the dialog is built, so its captions are made in that
        // language.
        language.load();
        dialog = std::make_unique<TfHistory1D>();
        dialog->LoadHistoryFile(u(work("history1d.xml")));
        // The dialog must be shown and active to have real geometry; processEvents lets the layout
        // settle before any cell is measured.
        ASSERT_TRUE(gui::test::showActive(*dialog));
        QCoreApplication::processEvents();
        gui::DataGrid& titles = *dialog->pgCaptionHistory;
        gui::DataGrid& rows = grid();
        // Where each column starts and ends on the dialog, in both grids.
        auto edges = [&](gui::DataGrid& g, int col, int row) {
            // cellRect is in viewport coordinates; shifting it by the viewport's place in the
            // dialog puts cells of both grids in one frame, so their left and right edges can be
            // compared.
            const QRect r = g.cellRect(col, row).translated(g.viewport()->mapTo(dialog.get(), QPoint(0, 0)));
            return std::make_pair(r.left(), r.right());
        };
        auto expectAligned = [&](const char* where) {
            for (int col = 0; col < HistoryForm::kColCount; ++col) {
                EXPECT_EQ(titles.colWidth(col), rows.colWidth(col)) << where << " column " << col;
                EXPECT_EQ(edges(titles, col, 0), edges(rows, col, 1)) << where << " column " << col;
            }
        };
        expectAligned("at the left");
        for (int col = 0; col < HistoryForm::kColCount; ++col) {
            const QString title = titles.cellText(col, 0);
            // Each title plus 4 pixels must fit its column's width in every language.
            EXPECT_LE(QFontMetrics(titles.cellFont(col, 0)).horizontalAdvance(title) + 4, titles.colWidth(col))
                << title.toStdString();
        }
        for (int row = 0; row < rows.rowCount(); ++row)
            EXPECT_LE(QFontMetrics(rows.cellFont(0, row)).horizontalAdvance(rows.cellText(0, row)) + 4, rows.colWidth(0));
        // Scrolled as far right as the rows go, the titles follow.
        dialog->resize(300, dialog->height());
        QCoreApplication::processEvents();
        ASSERT_TRUE(rows.verticalScrollBar()->isVisible());
        rows.horizontalScrollBar()->setValue(rows.horizontalScrollBar()->maximum());
        // A value above 0 proves the grid scrolled at all, so the alignment check that follows
        // means something.
        ASSERT_GT(rows.horizontalScrollBar()->value(), 0);
        expectAligned("scrolled right");
        // A title dragged wider takes its column with it.
        dialog->resize(900, dialog->height());
        rows.horizontalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        const int before = rows.colWidth(1);
        const QRect title = titles.cellRect(1, 0);
        // One pixel right of the title cell is the border that a drag resizes column 1 by.
        const QPoint border(title.right() + 1, title.center().y());
        QTest::mousePress(titles.viewport(), Qt::LeftButton, {}, border);
        QTest::mouseMove(titles.viewport(), border + QPoint(30, 0));
        QTest::mouseRelease(titles.viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
        // The 30 pixels dragged on the title reach the rows grid as well.
        EXPECT_EQ(rows.colWidth(1), before + 30);
        expectAligned("after a drag");
        dialog->hide();
    }
    // Later tests expect English texts.
    LoadLanguageEnglish();
}

struct ExportCase {
    const char* name;
    // Resolved under the work folder before it is handed to the save dialog.
    std::string chosen;  // the name typed into the save dialog
    std::string written; // the file that must exist afterwards; empty: none
    // A piece the written bytes must contain.
    std::string contains;
    friend void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }
};

class HistoryExport : public HistoryDialogs, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(HistoryExport, WritesTheRowsInTheFormatOfTheExtension)
{
    const ExportCase& c = GetParam();
    saveHistory(history1D({row1D(u"t1", u"Oak, red", 5, u"c1"), row1D(u"t2", u"Pine", 7, u"")}));
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    // Answers the save dialog with this path.
    answers.expectSaveFile(q(work(c.chosen)));
    dialog->bbExportClick();
    // The only answer used is the save dialog, so no message was shown.
    EXPECT_EQ(answers.asked().size(), 1u); // no message
    if (c.written.empty()) {
        // Nothing written means only the history file is left in the work folder.
        EXPECT_EQ(filesIn(work("")), std::vector<std::string>{"history1d.xml"});
        return;
    }
    const std::string bytes = readBytes(work(c.written));
    EXPECT_NE(bytes.find(c.contains), std::string::npos) << bytes;
    // Rows are written without column titles, so the caption "Material" must not appear.
    EXPECT_EQ(bytes.find("Material"), std::string::npos); // no titles
}

const ExportCase kExports[] = {
    // A name of no offered type is written as the type the box shows.
    {"ANameOfNoTypeTakesTheChosenType", "rows.txt", "rows.txt.xlsx", "PK"},
    {"CommaSeparated", "rows.CsV", "rows.CsV", "t1,\"Oak, red\",5,1/2,plan,c1\r\nt2,Pine,7,1/2,plan,\r\n"},
    {"XmlSpreadsheet", "rows.xml", "rows.xml", "<Data ss:Type=\"String\">Oak, red</Data>"},
    {"IniSections", "rows.ini", "rows.ini", "[Row1]\r\nCol0=t2\r\nCol1=Pine\r\n"},
    {"OldWorkbookNameWritesAnXlsx", "rows.xls", "rows.xlsx", "PK"},
};

INSTANTIATE_TEST_SUITE_P(Cases, HistoryExport, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<ExportCase>& info) { return std::string(info.param.name); });

// In a workbook only the used amount and the waste are numbers: a comment
// "1.200" and a demand file named "-3" stay the texts they are, on either
// desktop.
TEST_F(HistoryDialogs, AWorkbookKeepsCommentsAndFileNamesAsTexts)
{
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German desktop" : "English desktop");
        // Switches the desktop's number format for this pass only, so "2,50" would look like a
        // German number and "1.200" like an English one.
        platform::test::ScopedDesktop desktop(german);
        what_to_save_to_history_1d row = row1D(u"t1", u"Oak", 5, german ? u"2,50" : u"1.200");
        row.filename.text = u"-3";
        saveHistory(history1D({row}));
        dialog->LoadHistoryFile(u(work("history1d.xml")));
        // Typed as the dialog offers it, written as the current format.
        const std::string path = work(german ? "de.xlsx" : "en.xlsx");
        // The .xls name given in the save dialog is written as .xlsx, which is the path read back
        // below.
        answers.expectSaveFile(q(work(german ? "de.xls" : "en.xls")), 1);
        dialog->bbExportClick();
        answers.verifyDone();
        const auto book = platform::readSpreadsheet(path);
        ASSERT_TRUE(book.ok) << book.error;
        // There is no title row, so row 0 holds the record.
        const int first = 0;
        // Column 2 is the used length, the one text kept as a number.
        const platform::SpreadsheetCell& used = book.table.cell(first, 2);
        EXPECT_EQ(used.kind, platform::SpreadsheetCell::Kind::Number);
        EXPECT_EQ(used.number, 5);
        const platform::SpreadsheetCell& file = book.table.cell(first, 4);
        EXPECT_EQ(file.kind, platform::SpreadsheetCell::Kind::Text);
        EXPECT_EQ(file.text, u"-3");
        const platform::SpreadsheetCell& comment = book.table.cell(first, 5);
        EXPECT_EQ(comment.kind, platform::SpreadsheetCell::Kind::Text);
        EXPECT_EQ(comment.text, german ? u"2,50" : u"1.200");
    }
}

TEST_F(HistoryDialogs, ExportFailuresNameTheFile)
{
    // A folder that does not exist makes both writers fail; the CSV message and the workbook
    // message differ, and the workbook message names the .xlsx path that the .xls became.
    answers.expectSaveFile(q(work("missing/rows.csv")));
    answers.expectMessage(QStringLiteral("Invalid file! Could not be written !\n") + q(work("missing/rows.csv")));
    dialog->bbExportClick();
    answers.expectSaveFile(q(work("missing/rows.xls")));
    answers.expectMessage(QStringLiteral("Cannot save the file: ") + q(work("missing/rows.xlsx")));
    dialog->bbExportClick();
    // No path means the save dialog was cancelled; no message is scripted, so none may appear.
    answers.expectSaveFile(std::nullopt);
    dialog->bbExportClick();
}

TEST_F(HistoryDialogs, PrintsTheTitlesAboveTheRows)
{
    // The printed PDF is checked through this tool's text output.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    saveHistory(history1D({row1D(u"2017/3/5", u"Walnut", 5, u"printed row")}));
    dialog->LoadHistoryFile(u(work("history1d.xml")));
    // The first print dialog is declined, so nothing is printed; the second prints to the PDF
    // path.
    answers.expectPrint(false);
    dialog->bbPrintClick();
    const std::string pdf = work("history.pdf");
    answers.expectPrint(true, q(pdf));
    dialog->bbPrintClick();
    ASSERT_TRUE(platform::fileExists(pdf));
    std::string text;
    // -layout keeps the text in its place on the page, so the order of positions in the output
    // follows the page from top to bottom.
    if (FILE* pipe = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    const size_t title = text.find("History: 1D");
    const size_t comment = text.find("Comment");
    const size_t row = text.find("Walnut");
    ASSERT_NE(title, std::string::npos) << text;
    ASSERT_NE(comment, std::string::npos) << text;
    ASSERT_NE(row, std::string::npos) << text;
    // The title comes first, then the caption row, then the data row.
    EXPECT_LT(title, comment);
    EXPECT_LT(comment, row);
}

} // namespace
