#pragma once
// The real program in a child process: this test binary run again, told by
// a variable of its environment to be that child. The child's body is a
// test registered only when that variable is set, so no list of the
// binary's tests shows it (ctest's neither) and no run of the binary counts
// it as a test that passed or was skipped.
//
//   class MyCaseChild : public MyCase {
//   public:
//       void TestBody() override { beTheChild(); }
//   };
//   const bool g_child = mwtest::registerChildTest<MyCaseChild>(kChildVariable, "MyCaseChild");
//   ...
//   mwtest::startChild(process, env, kChildVariable, "MyCaseChild");

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdlib>

namespace mwtest {

// Registers `Child` (a fixture whose TestBody is the child's part) as the
// test "<suite>.Run", in the child process alone. Call it at namespace
// scope, before the test's main lists or runs anything.
template <class Child>
bool registerChildTest(const char* variable, const char* suite)
{
    if (!std::getenv(variable))
        return false;
    ::testing::RegisterTest(suite, "Run", nullptr, nullptr, __FILE__, __LINE__, []() -> Child* { return new Child(); });
    return true;
}

// Starts this binary as the child of `suite`, with `environment` and the
// variable that makes it that child.
inline void startChild(QProcess& child, QProcessEnvironment environment, const char* variable, const char* suite)
{
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    // A run split into shards would hand the child's one test to another
    // shard, and the child would run nothing.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(suite) + QStringLiteral(".Run")});
}

} // namespace mwtest
