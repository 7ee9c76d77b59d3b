#pragma once
// Small sheet plans and a GUI application for the picture and print tests,
// which draw text and so need fonts even on the offscreen platform.

#include "model/solution2d.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace output::test {

// One application for the whole run, taken down after the last test so
// that its fonts are released before the leak check looks.
class GuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance())
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override
    {
        // Join the threads Qt's shared pool keeps for image work, so none
        // outlives the application.
        QThreadPool::globalInstance()->waitForDone();
        m_app.reset();
    }

private:
    int m_argc = 1;
    char m_name[13] = "output_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

inline ::testing::Environment* const g_guiEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);

inline void ensureGuiApplication()
{
    // The environment made it before the first test.
    (void)g_guiEnvironment;
}

inline fractional_double F(double v)
{
    fractional_double f;
    f = v;
    return f;
}

// A sheet with one piece at (10, 10) .. (length/2, width/2) and a cut right
// of it, so the plan is more than an outline.
inline Solution2D samplePlan(double length, double width, const char16_t* label = u"P")
{
    Solution2D s;
    s.length = F(length);
    s.width = F(width);
    s.quantity = 1;
    s.allocatePieces(1);
    auto& p = s.pieces[0];
    p.top_x = F(10);
    p.top_y = F(10);
    p.bottom_x = F(length / 2);
    p.bottom_y = F(width / 2);
    p.length = F(length / 2 - 10);
    p.width = F(width / 2 - 10);
    p.label.text = label;
    s.allocateCuts(1);
    s.cuts[0].top_x = F(length / 2 + 5);
    s.cuts[0].top_y = F(0);
    s.cuts[0].bottom_x = F(length / 2 + 5);
    s.cuts[0].bottom_y = F(width);
    return s;
}

} // namespace output::test
