// The GUI tests run inside one QApplication on the offscreen platform: no
// window ever reaches a screen and nothing waits for a person.

#include "platform/locale.h"

#include <QApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
        result = RUN_ALL_TESTS();
        // Qt hands large image scaling and conversion to its shared pool;
        // its threads idle on for half a minute. Join them and take the
        // application down here, so nothing of Qt still runs while the
        // static destructors and the leak check do their work.
        QThreadPool::globalInstance()->waitForDone();
    }
    return result;
}
