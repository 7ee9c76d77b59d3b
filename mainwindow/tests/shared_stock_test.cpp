// Two homes, each with its own working folder, sharing one stock file or its
// copy in a folder of their own: their windows press the same command at
// nearly the same moment, and only one writes.

#include "accept_windows_fixture.h"
#include "platform/file_writes.h"

#include <iostream>
#include <sstream>

namespace {

constexpr const char* kSharedChildVariable = "SAWRILL_TEST_SHARED_STOCK_CHILD";
constexpr const char* kSharedCommandVariable = "SAWRILL_TEST_SHARED_STOCK_COMMAND";
constexpr const char* kSharedFileVariable = "SAWRILL_TEST_SHARED_STOCK_FILE";
constexpr const char* kSharedCopyVariable = "SAWRILL_TEST_SHARED_STOCK_COPY";
const QString kSavingThere = QStringLiteral("is saving into the");

// The stock a stock file holds, as the grid's is described.
std::string describeStockFile(const std::string& path)
{
    stock_array_2d stock;
    if (platform::extractFileExt(path) == ".xml")
        return LoadStockXmlFile(stock, platform::utf8ToUtf16(path)) ? describeStock(stock) : "(unreadable)";
    // A copy in a table's layout: read as the person would open it.
    gui::ScriptedResponder quiet([](const QString&) {});
    mwtest::confirmImport(quiet);
    ExchangeReport report;
    return LoadStockFile(stock, platform::utf8ToUtf16(path), false, &report) ? describeStock(stock) : "(unreadable)";
}

// The rows of a working folder's 2D history; none without the file.
int32_t historyRows(const std::string& folder)
{
    what_to_save_to_history_2d_array rows;
    return LoadHistory2DXmlFile(platform::utf8ToUtf16(folder + "history2d.xml"), rows) ? rows.count : 0;
}

int64_t monotonicMicroseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace

// Two homes, each with its own working folder, and one stock file in a
// shared folder that both opened with File > Stock > Open: the windows of
// two processes press the same command within a millisecond or two.
class SharedStock : public AcceptWindows {
public:
    // A window's side of a round: its stock from the shared file (the stock
    // file, or a copy in a table's layout that then goes with the home's own
    // stock file), and `copy`, when given, named as the stock's copy as a
    // start whose settings name it; for "accept" the job typed and run, for
    // "save" the first row's quantity typed as `quantity`. Then, once `go`
    // lies there, the command pressed, and when it was pressed (`pressedUs`).
    static void prepare(const std::string& command, const std::string& sharedFile, const QString& quantity,
                        const std::string& copy = {})
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(sharedFile));
        const bool table = platform::extractFileExt(sharedFile) != ".xml";
        if (table)
            mwtest::confirmImport(script);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
        script.verifyDone();
        if (!table) {
            ASSERT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(sharedFile));
        } else {
            ASSERT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(sharedFile));
        }
        if (!copy.empty()) {
            project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(copy);
            f2D->guardDataFiles();
        }
        if (command == "accept") {
            ResetGridToOneRow(*f2D->sgParts);
            mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
            mwtest::clickStart();
            ASSERT_TRUE(f2D->btnAccept->isEnabled());
        } else {
            mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(), quantity);
        }
        f2D->DemandChanged = false;
    }
    static int64_t press(const std::string& command)
    {
        const int64_t pressed = monotonicMicroseconds();
        if (command == "accept")
            pressAccept();
        else
            QTest::keyClick(f2D->sgStock, Qt::Key_S, Qt::ControlModifier);
        return pressed;
    }

    // The child: the other home's window, round after round, each round's
    // variables read from the file whose path comes in on its own line.
    // One process for every round: each start of this sanitized binary
    // costs more than a round's own work in it. A round: a first start in
    // the other home, its side of the round prepared, the command pressed
    // the moment the parent's `go` file appears, and what it then offers,
    // said and shows written down; then the program ended as the loop's end
    // ends it (the close's questions and writes would come after what was
    // written down), and only then `done`, once nothing more is written.
    void beTheOtherHome()
    {
        for (std::string round; std::getline(std::cin, round);) {
            TearDown();
            std::istringstream variables(mwtest::readAll(round));
            for (std::string line; std::getline(variables, line);)
                if (const size_t at = line.find('='); at != std::string::npos)
                    ::setenv(line.substr(0, at).c_str(), line.substr(at + 1).c_str(), 1);
            SetUp();
            playOneRound();
            if (::testing::Test::HasFailure())
                ::_exit(1);
            stop();
            ASSERT_TRUE(platform::writeFileAtomic(envOr(kReportVariable, "") + ".done", "done"));
        }
        ::_exit(0);
    }
    void playOneRound()
    {
        home.reset();
        ::setenv("XDG_DOCUMENTS_DIR", (platform::homeFolder() + "/Documents").c_str(), 1);
        firstStart();
        quickRuns();
        const std::string command = envOr(kSharedCommandVariable, "");
        const std::string report = envOr(kReportVariable, "");
        prepare(command, envOr(kSharedFileVariable, ""), QStringLiteral("9"), envOr(kSharedCopyVariable, ""));
        if (::testing::Test::HasFailure())
            return;
        ASSERT_TRUE(platform::writeFileAtomic(report + ".ready", "ready"));
        const int64_t until = monotonicMicroseconds() + 60 * 1000000;
        while (!platform::fileExists(report + ".go") && monotonicMicroseconds() < until)
            ::usleep(100);
        gui::ScriptedResponder script([](const QString&) {});
        const int64_t pressed = press(command);
        platform::writeFileAtomic(report + ".pressed", std::to_string(pressed));
        platform::writeFileAtomic(report + ".commands", commands());
        platform::writeFileAtomic(report + ".messages", said(script));
        platform::writeFileAtomic(report + ".stock", shownStock());
    }
};

class SharedStockChild : public SharedStock {
public:
    void TestBody() override { beTheOtherHome(); }
};

const bool g_sharedStockChildRegistered =
    mwtest::registerChildTest<SharedStockChild>(kSharedChildVariable, "SharedStockChild");

// Accept and the stock's save (Ctrl+S), pressed in both windows within a
// millisecond or two, the two homes sharing the stock file, the stock's
// copy (each its own stock file), or both: one goes through, the other is
// refused in the one box (the file changed, or the other window saving
// into the shared folder), and every shared file holds the one that went
// through: the stock its window shows and, for Accept, the one history row
// of its home. Never both.
TEST_F(SharedStock, TwoHomesPressingAtOnceNeverBothWriteTheSharedStock)
{
    struct Sharing {
        const char* what;
        const char* opened; // in the shared folder
        bool copyToo;       // "stock.csv" there is the copy of both
        bool throughLinks = false; // each home opens its own link to it
    };
    const Sharing sharings[] = {
        {"the stock file", "stock.xml", false},
        {"the copy", "stock.csv", false},
        {"the stock file and the copy", "stock.xml", true},
        {"the stock file, each home through a link of its own", "stock.xml", false, true},
    };
    // The other home's window, a process for all the rounds.
    QProcess child;
    mwtest::startChild(child, QProcessEnvironment::systemEnvironment(), kSharedChildVariable, "SharedStockChild");
    for (const Sharing& sharing : sharings)
        for (const std::string command : {"accept", "save"})
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(std::string(sharing.what) + ", " + command + ", round " + std::to_string(round + 1));
                firstStartWithStock();
                const std::string shared = home->path() + "/shared/";
                ASSERT_TRUE(platform::makeFolders(shared));
                ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", shared + "stock.xml", false));
                {
                    stock_array_2d stock;
                    ASSERT_TRUE(LoadStockXmlFile(stock, platform::utf8ToUtf16(shared + "stock.xml")));
                    ASSERT_TRUE(SaveStockFile(stock, platform::utf8ToUtf16(shared + "stock.csv"), false));
                }
                const std::string target = shared + sharing.opened;
                const std::string otherHome = home->path() + "/other-home";
                // Each home's own shortcut to the shared file, in a folder
                // of its own: two names, two folders, one file.
                const std::string opened = sharing.throughLinks ? home->path() + "/drive/stock_link.xml" : target;
                const std::string otherOpened = sharing.throughLinks ? otherHome + "/drive/stock.xml" : target;
                if (sharing.throughLinks)
                    for (const std::string& link : {opened, otherOpened}) {
                        ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(link)));
                        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
                    }
                const std::string copy = sharing.copyToo ? shared + "stock.csv" : std::string();
                // The files both homes write.
                std::vector<std::string> files{target};
                if (sharing.copyToo)
                    files.push_back(copy);
                std::vector<std::string> before;
                for (const std::string& file : files)
                    before.push_back(describeStockFile(file));
                prepare(command, opened, QStringLiteral("7"), copy);

                const std::string otherFolder = otherHome + "/Documents/Brenvik/Sawrill 5/";
                ASSERT_TRUE(platform::makeFolders(otherHome + "/.config"));
                const std::string report = home->path() + "/other-home-report";
                // The other home's round, as the variables its window reads.
                const std::string round = home->path() + "/other-home-round";
                std::string variables;
                for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                         {"HOME", otherHome},
                         {"XDG_CONFIG_HOME", otherHome + "/.config"},
                         {"XDG_STATE_HOME", envOr("XDG_STATE_HOME", "")},
                         {kSharedCommandVariable, command},
                         {kSharedFileVariable, otherOpened},
                         {kSharedCopyVariable, copy},
                         {kReportVariable, report}})
                    variables += name + "=" + value + "\n";
                ASSERT_TRUE(platform::writeFileAtomic(round, variables));
                ASSERT_EQ(child.state(), QProcess::Running) << QString::fromLocal8Bit(child.readAll()).toStdString();
                child.write(QByteArray::fromStdString(round + "\n"));
                child.waitForBytesWritten(-1);
                while (!platform::fileExists(report + ".ready") && child.state() != QProcess::NotRunning)
                    child.waitForFinished(5);
                ASSERT_TRUE(platform::fileExists(report + ".ready"))
                    << QString::fromLocal8Bit(child.readAll()).toStdString();

                // What each home's working folder holds: the one refused
                // writes nothing there either (no stock file, no backup).
                const auto thisFilesBefore = mwtest::everyFile(folder());
                const auto otherFilesBefore = mwtest::everyFile(otherFolder);
                gui::ScriptedResponder script([](const QString&) {});
                ASSERT_TRUE(platform::createFileExclusive(report + ".go"));
                const int64_t pressed = press(command);
                while (!platform::fileExists(report + ".done") && child.state() != QProcess::NotRunning)
                    child.waitForFinished(5);
                ASSERT_TRUE(platform::fileExists(report + ".done"))
                    << QString::fromLocal8Bit(child.readAll()).toStdString();
                std::string otherPressed;
                std::string otherCommands;
                std::string otherMessages;
                std::string otherStock;
                platform::readFile(report + ".pressed", otherPressed);
                platform::readFile(report + ".commands", otherCommands);
                platform::readFile(report + ".messages", otherMessages);
                platform::readFile(report + ".stock", otherStock);
                // How far apart the two presses were, for the record: a machine
                // under load may stretch it, which changes who is first, never
                // how many go through.
                RecordProperty("presses_apart_us",
                               std::to_string(std::llabs(std::atoll(otherPressed.c_str()) - pressed)));

                const std::string thisMessages = said(script);
                const bool thisDone = thisMessages.empty();
                const bool otherDone = otherMessages.empty();
                ASSERT_NE(thisDone, otherDone) << "this window: " << thisMessages << "the other: " << otherMessages;
                const std::string& refusal = thisDone ? otherMessages : thisMessages;
                EXPECT_TRUE(QString::fromStdString(refusal).contains(kChanged) ||
                            QString::fromStdString(refusal).contains(kSavingThere))
                    << refusal;
                EXPECT_TRUE(thisDone || mwtest::everyFile(folder()) == thisFilesBefore);
                EXPECT_TRUE(otherDone || mwtest::everyFile(otherFolder) == otherFilesBefore);
                for (size_t i = 0; i < files.size(); ++i) {
                    const std::string after = describeStockFile(files[i]);
                    EXPECT_NE(after, before[i]) << files[i];
                    EXPECT_EQ(after, thisDone ? shownStock() : otherStock) << files[i];
                }
                for (const std::string& link : {opened, otherOpened})
                    EXPECT_EQ(std::filesystem::is_symlink(link), sharing.throughLinks) << link;
                if (command == "accept") {
                    EXPECT_EQ(commands(), thisDone ? "01" : "10");
                    EXPECT_EQ(otherCommands, otherDone ? "01" : "10");
                    EXPECT_EQ(historyRows(folder()), thisDone ? 1 : 0);
                    EXPECT_EQ(historyRows(otherFolder), otherDone ? 1 : 0);
                }
                // The next round on a new home.
                TearDown();
                SetUp();
            }
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitCode(), 0) << QString::fromLocal8Bit(child.readAll()).toStdString();
}
