// With SAWRILL_CASE_COSTS naming a file, every test executable appends a
// line to it for each case: the processor's milliseconds the case took (its
// child processes' included, once they have ended), the clock's, and the
// case's name. A busy machine stretches the clock's time several times but
// the processor's hardly, so the dear cases show on any machine:
//
//   SAWRILL_CASE_COSTS=/tmp/costs ctest -R '^mainwindow_tests' -j4
//   sort -rn /tmp/costs | head
//
// Without the variable nothing is listened to.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>

namespace {

class CaseCosts : public ::testing::EmptyTestEventListener {
public:
    explicit CaseCosts(const char* file) : m_file(file) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_processor = processorMs();
        m_start = std::chrono::steady_clock::now();
    }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        const auto clock = std::chrono::steady_clock::now() - m_start;
        // One write of one line in append mode: the entries running side by
        // side may share the file.
        const std::string line =
            std::to_string(processorMs() - m_processor) + ' ' +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(clock).count()) + ' ' +
            info.test_suite_name() + '.' + info.name() + '\n';
        if (std::FILE* out = std::fopen(m_file.c_str(), "a")) {
            std::fwrite(line.data(), 1, line.size(), out);
            std::fclose(out);
        }
    }

private:
    static long long processorMs()
    {
        long long ms = 0;
        for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
            rusage usage{};
            ::getrusage(who, &usage);
            ms += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000LL +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
        }
        return ms;
    }

    std::string m_file;
    long long m_processor = 0;
    std::chrono::steady_clock::time_point m_start;
};

const bool g_costsListened = [] {
    if (const char* file = std::getenv("SAWRILL_CASE_COSTS"))
        ::testing::UnitTest::GetInstance()->listeners().Append(new CaseCosts(file));
    return true;
}();

} // namespace
