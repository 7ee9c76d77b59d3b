// Return and Enter in a question's box press its default button: the one
// the question names (the answer that keeps typed work, for a question
// whose Yes drops it), else the first accepting one. The program's box and
// the scripted answer a test gives for Return agree, so a window test that
// presses Return finds what a hand finds.

#include "platform/gui/dialog_responder.h"
#include "platform/gui/interaction.h"
#include "platform/gui/scripted_responder.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace gui {
namespace {

struct ReturnRow {
    const char* name;
    MessageButtons buttons;
    Answer named; // None: the box's own
    bool goesBack;
    Qt::Key key;
    Answer answer;
};

void PrintTo(const ReturnRow& row, std::ostream* out)
{
    *out << row.name;
}

Answer askWith(const ReturnRow& row, const QString& text)
{
    if (row.named == Answer::None)
        return row.goesBack ? Interaction::askOrGoBack(text, row.buttons) : Interaction::ask(text, row.buttons);
    return row.goesBack ? Interaction::askOrGoBack(text, row.buttons, row.named)
                        : Interaction::ask(text, row.buttons, row.named);
}

class ReturnInTheBox : public ::testing::TestWithParam<ReturnRow> {};

TEST_P(ReturnInTheBox, PressesTheDefaultButton)
{
    const ReturnRow& row = GetParam();
    const QString text = QStringLiteral("Reload them now? What this window holds of them and has not saved is then dropped.");
    {
        DialogResponder dialogs;
        Responder* previous = Interaction::setResponder(&dialogs);
        bool shown = false;
        QTimer::singleShot(0, [&shown, key = row.key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = true;
            // Never left waiting for a person, whatever goes wrong below.
            QTimer::singleShot(10000, box, [box] { box->done(QMessageBox::Ok); });
            QWidget* keys = QApplication::focusWidget();
            QTest::keyClick(keys && box->isAncestorOf(keys) ? keys : box, key);
        });
        const Answer answer = askWith(row, text);
        Interaction::setResponder(previous);
        EXPECT_TRUE(shown);
        EXPECT_EQ(answer, row.answer) << "the program's box";
    }
    ScriptedResponder script([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    script.expectQuestionReturn(QStringLiteral("Reload them now?"));
    EXPECT_EQ(askWith(row, text), row.answer) << "the scripted answer";
}

const ReturnRow kReturns[] = {
    {"YesNoKeepingNo", MessageButtons::YesNo, Answer::No, false, Qt::Key_Return, Answer::No},
    {"YesNoKeepingNoByEnter", MessageButtons::YesNo, Answer::No, false, Qt::Key_Enter, Answer::No},
    {"GoesBackKeepingNo", MessageButtons::YesNo, Answer::No, true, Qt::Key_Return, Answer::No},
    {"YesNoCancelKeepingNo", MessageButtons::YesNoCancel, Answer::No, false, Qt::Key_Return, Answer::No},
    {"YesNoCancelKeepingCancel", MessageButtons::YesNoCancel, Answer::Cancel, false, Qt::Key_Return, Answer::Cancel},
    {"YesNoUnnamed", MessageButtons::YesNo, Answer::None, false, Qt::Key_Return, Answer::Yes},
    {"OkCancelUnnamed", MessageButtons::OkCancel, Answer::None, false, Qt::Key_Return, Answer::Ok},
    // A button the box does not show is no default: its own stands.
    {"YesNoNamingOk", MessageButtons::YesNo, Answer::Ok, false, Qt::Key_Return, Answer::Yes},
};

INSTANTIATE_TEST_SUITE_P(EveryBox, ReturnInTheBox, ::testing::ValuesIn(kReturns),
                         [](const ::testing::TestParamInfo<ReturnRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace gui
