// The GUI tests run inside one QApplication on the offscreen platform: no
// window ever reaches a screen and nothing waits for a person.

#include "platform/gui/application.h"
#include "platform/gui/interaction.h"
#include "platform/gui/qt_translation.h"
#include "platform/locale.h"
#include "platform/tests/case_isolation.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTemporaryFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <clocale>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform's remarks about what it cannot do say nothing
// about the code under test.
void quietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// What the application keeps for the whole process goes back to what it was
// when the cases began (platform/tests/case_isolation.h): after each case
// what a case leaves behind, before each suite what a suite may set for
// all its cases.
void resetAfterCase()
{
    // Objects a case let go with deleteLater go now, not inside the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gui::resetTerminateRequest();
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

// A responder that outlives its case would answer the next case's dialogs
// from a script nobody wrote for them, or from freed memory.
class ResponderCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_installed = gui::Interaction::setResponder(nullptr);
        gui::Interaction::setResponder(m_installed);
    }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (gui::Interaction::setResponder(m_installed) != m_installed)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name()
                          << " left its responder installed for the cases after it";
    }

private:
    gui::Responder* m_installed = nullptr;
};

void resetBeforeSuite()
{
    gui::useQtTranslation({});
    static const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SAWRILL_TEST_SCREEN_WIDTH
    // Tests that look at what fits on a screen get one of a real size: the
    // offscreen platform's own is 800 x 600.
    QTemporaryFile screenConfig(QDir::tempPath() + QStringLiteral("/sawrill-screen-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.open()) {
        screenConfig.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                          "\"height\": %2, \"logicalDpi\": 96, \"dpr\": 1}]}")
                               .arg(SAWRILL_TEST_SCREEN_WIDTH)
                               .arg(SAWRILL_TEST_SCREEN_HEIGHT)
                               .toUtf8());
        screenConfig.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig.fileName().toLocal8Bit());
    }
#endif
    // The tests never take the separators from the machine's locale: each
    // starts from the point and the comma, and a test that wants others sets
    // them itself.
    platform::setSeparatorsFromDecimal('.');
    ::testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    g_previousHandler = qInstallMessageHandler(quietOffscreenNoise);
    int result = 0;
    {
        QApplication app(argc, argv);
        // As the program does after making its application object: Qt took
        // the C library's locale from the environment. A test that wants a
        // comma there sets it itself (platform/tests/c_library_locale.h).
        std::setlocale(LC_NUMERIC, "C");
        platform::test::resetAfterEachCase(resetAfterCase);
        ::testing::UnitTest::GetInstance()->listeners().Append(new ResponderCheck);
        platform::test::resetBeforeEachSuite(resetBeforeSuite);
        result = RUN_ALL_TESTS();
        // What a suite's teardown let go with deleteLater, after the last
        // case's reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Qt hands large image scaling and conversion to its shared pool;
        // its threads idle on for half a minute. Join them and take the
        // application down here, so nothing of Qt still runs while the
        // static destructors and the leak check do their work.
        QThreadPool::globalInstance()->waitForDone();
    }
    return result;
}
