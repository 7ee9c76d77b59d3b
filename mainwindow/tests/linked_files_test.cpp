// Data files reached through symbolic links (a shortcut to the workshop's
// shared stock, a working folder whose stock is a link to a shared file):
// every command writes the file the link leads to and leaves the link as
// it is, so the shared file keeps learning of the changes.

#include "accept_windows_fixture.h"

#include "model/demand_files.h"
#include "platform/file_writes.h"

#include <cerrno>
#include <cstring>

namespace {

bool isLink(const std::string& path)
{
    return std::filesystem::is_symlink(std::filesystem::path(path));
}

void linkTo(const std::string& target, const std::string& link)
{
    ASSERT_TRUE(platform::makeFolders(platform::extractFilePath(link)));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
}

// The files a write left beside its target, anywhere under the home.
std::vector<std::string> leftovers(const std::string& home)
{
    std::vector<std::string> found;
    for (const auto& [path, bytes] : mwtest::everyFile(home))
        if (platform::isWriteLeftoverName(platform::extractFileName(path)))
            found.push_back(path);
    return found;
}

// The names in a folder, links that lead nowhere among them.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string stockOf(const std::string& path)
{
    stock_array_2d stock;
    return LoadStockXmlFile(stock, platform::utf8ToUtf16(path)) ? describeStock(stock) : "(unreadable)";
}

} // namespace

class LinkedFiles : public AcceptWindows {
protected:
    std::string shared() const { return home->path() + "/shared/"; }
    std::string drive() const { return home->path() + "/drive/"; }

    // The working folder's stock moved to the shared folder, a link to it
    // in its place.
    void shareWorkingStock()
    {
        ASSERT_TRUE(platform::makeFolders(shared()));
        ASSERT_TRUE(platform::renameFile(folder() + "stock2d.xml", shared() + "stock2d.xml"));
        linkTo(shared() + "stock2d.xml", folder() + "stock2d.xml");
    }
    static void saveStock(const QString& quantity)
    {
        mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(), quantity);
        QTest::keyClick(f2D->sgStock, Qt::Key_S, Qt::ControlModifier);
    }
};

// One table through the window's own commands: the stock opened through a
// link and changed, then File > Exit (the next start reads it through the
// link the settings keep, and follows it when it is pointed elsewhere); a
// demand opened through a link and saved; the working folder's stock as a
// link; the stock's copy through a link; Accept and Undo Accept with the
// stock and the history as links (the history's link to a file not there
// yet). Each writes the file the link leads to, the link stays a link, and
// no write leaves a file behind.
TEST_F(LinkedFiles, EveryCommandWritesTheFileALinkLeadsTo)
{
    struct Row {
        const char* what;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"the stock opened through a link, then File > Exit",
         [this] {
             const std::string link = this->drive() + "stock_link.xml";
             ASSERT_TRUE(platform::makeFolders(this->shared()));
             ASSERT_TRUE(platform::copyFile(this->folder() + "stock2d.xml", this->shared() + "stock.xml", false));
             linkTo(this->shared() + "stock.xml", link);
             {
                 gui::ScriptedResponder script(failOnSurprise);
                 script.expectOpenFile(QString::fromStdString(link));
                 mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
                 script.verifyDone();
             }
             EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(link));
             mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(),
                          QStringLiteral("55"));
             {
                 gui::ScriptedResponder script(failOnSurprise);
                 f2D->DemandChanged = false;
                 mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
                 script.verifyDone();
             }
             this->stop();
             EXPECT_EQ(stockOf(this->shared() + "stock.xml"), "2000x1000*55 6000x0*3 ");
             EXPECT_TRUE(isLink(link));
             // The settings keep the link: pointed at another file, the
             // next start reads that one.
             ASSERT_TRUE(platform::copyFile(this->shared() + "stock.xml", this->shared() + "other.xml", false));
             ASSERT_EQ(::unlink(link.c_str()), 0);
             linkTo(this->shared() + "other.xml", link);
             gui::ScriptedResponder script(failOnSurprise);
             this->start();
             EXPECT_EQ(project.InventoryPathAndFileName, platform::utf8ToUtf16(link));
             this->saveStock(QStringLiteral("66"));
             EXPECT_EQ(stockOf(this->shared() + "other.xml"), "2000x1000*66 6000x0*3 ");
             EXPECT_EQ(stockOf(this->shared() + "stock.xml"), "2000x1000*55 6000x0*3 ");
         }},
        {"a demand opened through a link and saved",
         [this] {
             const std::string link = this->drive() + "order_link.xml";
             ResetGridToOneRow(*f2D->sgParts);
             mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
             parts_array_2d parts;
             f2D->PartsFromMainDemandGrid(parts);
             ASSERT_TRUE(platform::makeFolders(this->shared()));
             ASSERT_TRUE(SaveDemandXmlFile(platform::utf8ToUtf16(this->shared() + "order.xml"), parts, nullptr));
             linkTo(this->shared() + "order.xml", link);
             f2D->DemandChanged = false;
             gui::ScriptedResponder script(failOnSurprise);
             script.expectOpenFile(QString::fromStdString(link));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
             EXPECT_EQ(project.DemandPathAndFileName, platform::utf8ToUtf16(link));
             mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("9"));
             mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
             script.verifyDone();
             parts_array_2d written;
             TSimpleExtraComponentsList* none = nullptr;
             ASSERT_TRUE(LoadDemandXmlFile(platform::utf8ToUtf16(this->shared() + "order.xml"), written, none));
             delete none;
             ASSERT_GT(written.count, 0);
             EXPECT_EQ(written.items[0].quantity, 9);
             EXPECT_TRUE(isLink(link));
             EXPECT_FALSE(f2D->DemandChanged);
         }},
        {"the working folder's stock2d.xml as a link",
         [this] {
             this->shareWorkingStock();
             gui::ScriptedResponder script(failOnSurprise);
             this->saveStock(QStringLiteral("55"));
             script.verifyDone();
             EXPECT_EQ(stockOf(this->shared() + "stock2d.xml"), "2000x1000*55 6000x0*3 ");
             EXPECT_TRUE(isLink(this->folder() + "stock2d.xml"));
         }},
        {"the stock's copy through a link",
         [this] {
             const std::string link = this->drive() + "copy_link.csv";
             ASSERT_TRUE(platform::makeFolders(this->shared()));
             {
                 stock_array_2d stock;
                 f2D->StockFromMainStockGrid(stock);
                 ASSERT_TRUE(SaveStockFile(stock, platform::utf8ToUtf16(this->shared() + "copy.csv"), false));
             }
             linkTo(this->shared() + "copy.csv", link);
             project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(link);
             f2D->guardDataFiles();
             gui::ScriptedResponder script(failOnSurprise);
             this->saveStock(QStringLiteral("55"));
             script.verifyDone();
             EXPECT_NE(mwtest::readAll(this->shared() + "copy.csv").find("55"), std::string::npos)
                 << mwtest::readAll(this->shared() + "copy.csv");
             EXPECT_TRUE(isLink(link));
             EXPECT_EQ(project.InventoryPathAndFileNameNonXML, platform::utf8ToUtf16(link));
         }},
        {"Accept and Undo Accept with the stock and the history as links",
         [this] {
             this->shareWorkingStock();
             const std::string history = this->folder() + "history2d.xml";
             if (platform::pathExists(history)) {
                 ASSERT_TRUE(platform::renameFile(history, this->shared() + "history2d.xml"));
             }
             linkTo("../../../shared/history2d.xml", history);
             const std::string before = stockOf(this->shared() + "stock2d.xml");
             const std::string historyBefore = describeFile(this->shared() + "history2d.xml");
             gui::ScriptedResponder script(failOnSurprise);
             this->typeDemandAndRun();
             this->pressAccept();
             EXPECT_EQ(commands(), "01");
             EXPECT_NE(stockOf(this->shared() + "stock2d.xml"), before);
             EXPECT_EQ(stockOf(this->shared() + "stock2d.xml"), shownStock());
             EXPECT_NE(describeFile(this->shared() + "history2d.xml"), historyBefore);
             EXPECT_TRUE(isLink(this->folder() + "stock2d.xml") && isLink(this->folder() + "history2d.xml"));
             this->pressUndo();
             script.verifyDone();
             EXPECT_EQ(commands(), "10");
             EXPECT_EQ(stockOf(this->shared() + "stock2d.xml"), before);
             EXPECT_EQ(describeFile(this->shared() + "history2d.xml"), historyBefore);
             EXPECT_TRUE(isLink(this->folder() + "stock2d.xml") && isLink(this->folder() + "history2d.xml"));
             EXPECT_FALSE(platform::pathExists(this->folder() + "accept.journal"));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        firstStartWithStock();
        row.run();
        EXPECT_EQ(leftovers(home->path()), std::vector<std::string>{});
        // The next row on a new home.
        closeQuietly();
        TearDown();
        SetUp();
    }
}

// A save keeps who may read and write the file: a private stock (0600) and
// a workshop's demand of another user and group (0664), opened by name and
// through links, changed, the demand saved from the menu and the stock by
// File > Exit. Both keep their mode, owner and group; the links stay links.
TEST_F(LinkedFiles, ASaveKeepsTheFilesModeOwnerAndGroup)
{
    struct Rights {
        unsigned mode = 0;
        uid_t uid = 0;
        gid_t gid = 0;
        bool operator==(const Rights&) const = default;
    };
    const auto rightsOf = [](const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) != 0)
            return Rights{};
        return Rights{static_cast<unsigned>(st.st_mode & 07777), st.st_uid, st.st_gid};
    };
    const auto give = [](const std::string& path, const Rights& r) {
        ASSERT_EQ(::chown(path.c_str(), r.uid, r.gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), r.mode), 0);
    };
    // daemon (1) and users (100): neither is root's.
    const Rights privateStock{0600, 0, 0};
    const Rights sharedDemand{0664, 1, 100};
    for (const bool throughLinks : {false, true}) {
        SCOPED_TRACE(throughLinks ? "through links" : "by name");
        firstStartWithStock();
        ASSERT_TRUE(platform::makeFolders(shared()));
        const std::string stock = shared() + "stock.xml";
        const std::string demand = shared() + "order.xml";
        ASSERT_TRUE(platform::copyFile(folder() + "stock2d.xml", stock, false));
        {
            ResetGridToOneRow(*f2D->sgParts);
            mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "3", "oak");
            parts_array_2d parts;
            f2D->PartsFromMainDemandGrid(parts);
            ASSERT_TRUE(SaveDemandXmlFile(platform::utf8ToUtf16(demand), parts, nullptr));
        }
        give(stock, privateStock);
        give(demand, sharedDemand);
        std::string stockName = stock;
        std::string demandName = demand;
        if (throughLinks) {
            stockName = drive() + "stock_link.xml";
            demandName = drive() + "order_link.xml";
            linkTo(stock, stockName);
            linkTo(demand, demandName);
        }
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(stockName));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadRepository);
        mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(), QStringLiteral("55"));
        f2D->DemandChanged = false;
        script.expectOpenFile(QString::fromStdString(demandName));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("9"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        mwtest::pickMenuItem(f2D->menuBar(), f2D->Exit1);
        script.verifyDone();
        stop();
        EXPECT_EQ(stockOf(stock), "2000x1000*55 6000x0*3 ");
        EXPECT_NE(mwtest::readAll(demand).find(">9<"), std::string::npos) << mwtest::readAll(demand);
        EXPECT_TRUE(rightsOf(stock) == privateStock) << std::oct << rightsOf(stock).mode;
        EXPECT_TRUE(rightsOf(demand) == sharedDemand)
            << std::oct << rightsOf(demand).mode << std::dec << " " << rightsOf(demand).uid << ":"
            << rightsOf(demand).gid;
        EXPECT_EQ(isLink(stockName) && isLink(demandName), throughLinks);
        EXPECT_EQ(leftovers(home->path()), std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

// The stock's copy through a link that leads nowhere a file can be written
// (its folder gone, or a loop of links): the stock file is saved, the copy
// refused in words naming the link and where it leads; nothing is made
// and the link stays.
TEST_F(LinkedFiles, ACopyLinkThatLeadsNowhereIsRefusedNamingBoth)
{
    struct Row {
        const char* what;
        std::string leadsTo;
    };
    const Row rows[] = {
        {"a missing folder", home->path() + "/gone/copy.csv"},
        {"a loop", home->path() + "/loops/1.csv"},
    };
    firstStartWithStock();
    // Where no listing of the home's files looks: a loop stops any.
    linkTo(home->path() + "/loops/2.csv", home->path() + "/loops/1.csv");
    linkTo(home->path() + "/loops/1.csv", home->path() + "/loops/2.csv");
    const std::string link = drive() + "copy_link.csv";
    int quantity = 50;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ::unlink(link.c_str());
        linkTo(row.leadsTo, link);
        project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(link);
        f2D->guardDataFiles();
        const auto before = namesIn(drive());
        gui::ScriptedResponder script([](const QString&) {});
        saveStock(QString::number(++quantity));
        bool told = false;
        for (const auto& asked : script.asked()) {
            if (!asked.text.contains(QStringLiteral("where no file can be written")))
                continue;
            told = true;
            EXPECT_TRUE(asked.text.contains(QString::fromStdString(link))) << asked.text.toStdString();
            EXPECT_TRUE(asked.text.contains(QString::fromStdString(row.leadsTo))) << asked.text.toStdString();
        }
        EXPECT_TRUE(told) << said(script);
        EXPECT_TRUE(isLink(link));
        EXPECT_EQ(namesIn(drive()), before);
        EXPECT_FALSE(platform::pathExists(home->path() + "/gone"));
        EXPECT_EQ(stockOf(folder() + "stock2d.xml"), shownStock());
        EXPECT_EQ(leftovers(folder()), std::vector<std::string>{});
    }
    // The close saves no copy through the link either.
    project.InventoryPathAndFileNameNonXML.clear();
    closeQuietly();
}

// The stock's copy through a link to a file that cannot be written (its name
// too long for the file system, beside a folder that is there): the message
// names the link and the file it leads to, which the person may know by
// neither name alone.
TEST_F(LinkedFiles, ACopyThroughALinkThatFailsNamesTheLinkAndWhereItLeads)
{
    firstStartWithStock();
    ASSERT_TRUE(platform::makeFolders(shared()));
    const std::string end = shared() + std::string(250, 'c');
    const std::string link = drive() + "copy_link.csv";
    linkTo(end, link);
    project.InventoryPathAndFileNameNonXML = platform::utf8ToUtf16(link);
    f2D->guardDataFiles();
    gui::ScriptedResponder script([](const QString&) {});
    saveStock(QStringLiteral("51"));
    bool told = false;
    for (const auto& asked : script.asked()) {
        if (!asked.text.contains(QStringLiteral("Cannot save the file:")))
            continue;
        told = true;
        EXPECT_TRUE(asked.text.contains(QString::fromStdString(link) + QStringLiteral(" is a link to ") +
                                        QString::fromStdString(end)))
            << asked.text.toStdString();
    }
    EXPECT_TRUE(told) << said(script);
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(stockOf(folder() + "stock2d.xml"), shownStock());
    project.InventoryPathAndFileNameNonXML.clear();
    closeQuietly();
}

namespace {

// A demand file of one row of `quantity` pieces.
void writeDemand(const std::string& path, int quantity)
{
    parts_array_2d parts;
    parts.resize(1);
    parts.items[0].length = fractional_double(600);
    parts.items[0].width = fractional_double(400);
    parts.items[0].quantity = quantity;
    ASSERT_TRUE(SaveDemandXmlFile(platform::utf8ToUtf16(path), parts, nullptr));
}

void pointAt(const std::string& target, const std::string& link)
{
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
}

} // namespace

// A name pointed at another file while the window holds what it read
// through it: Save is refused in the window's box, which names the name
// and both files it led to; nothing is written at either end, and the
// grid keeps what was typed. The demand file through a link, and the
// working folder's stock as a link to a shared file (the other end holding
// the very same stock, or another).
TEST_F(LinkedFiles, ANamePointedElsewhereSinceItWasReadIsRefusedNamingBothEnds)
{
    struct Row {
        const char* what;
        bool demand;
        bool sameBytes; // the other end holds what the first did
    };
    const Row rows[] = {
        {"the demand through a link", true, false},
        {"the stock as a link", false, false},
        {"the stock as a link, the other end a copy of it", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        firstStartWithStock();
        ASSERT_TRUE(platform::makeFolders(shared()));
        std::string name;
        std::string first;
        std::string other;
        std::function<std::string(const std::string&)> holds;
        if (row.demand) {
            name = drive() + "D.xml";
            first = shared() + "DA.xml";
            other = shared() + "DB.xml";
            holds = mwtest::demandQuantitiesIn;
            writeDemand(first, 3);
            writeDemand(other, 7);
            linkTo("../shared/DA.xml", name);
            f2D->DemandChanged = false;
            gui::ScriptedResponder script(failOnSurprise);
            script.expectOpenFile(QString::fromStdString(name));
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
            script.verifyDone();
            mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("9"));
        } else {
            // Read through the link: the window started on it.
            shareWorkingStock();
            closeQuietly();
            {
                gui::ScriptedResponder script(failOnSurprise);
                start();
                script.verifyDone();
            }
            name = folder() + "stock2d.xml";
            first = shared() + "stock2d.xml";
            other = shared() + "other.xml";
            holds = stockOf;
            ASSERT_TRUE(platform::copyFile(first, other, false));
            if (!row.sameBytes) {
                stock_array_2d stock;
                ASSERT_TRUE(LoadStockXmlFile(stock, platform::utf8ToUtf16(other)));
                stock.items[0].quantity = 77;
                ASSERT_TRUE(SaveStockXmlFile(stock, platform::utf8ToUtf16(other)));
            }
            mwtest::type(*f2D->sgStock, project.stock_quantity_col, f2D->sgStock->firstDataRow(), QStringLiteral("55"));
        }
        const std::string firstHolds = holds(first);
        const std::string otherHolds = holds(other);
        pointAt(other, name);
        {
            gui::ScriptedResponder script(failOnSurprise);
            const QString ends = QString::fromStdString(name + " led to " + first +
                                                        " when this window read it, and now leads to " + other);
            script.expectQuestion(gui::Answer::No, ends);
            if (row.demand)
                mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
            else
                QTest::keyClick(f2D->sgStock, Qt::Key_S, Qt::ControlModifier);
            script.verifyDone();
            // Only the demand's link moved: its box says no file was
            // changed by anyone.
            ASSERT_FALSE(script.asked().empty());
            if (row.demand) {
                EXPECT_FALSE(script.asked().back().text.contains(QStringLiteral("changed by another program")))
                    << script.asked().back().text.toStdString();
            }
        }
        EXPECT_EQ(holds(first), firstHolds);
        EXPECT_EQ(holds(other), otherHolds);
        EXPECT_TRUE(isLink(name));
        EXPECT_EQ(leftovers(home->path()), std::vector<std::string>{});
        if (row.demand) {
            EXPECT_TRUE(f2D->DemandChanged);
            EXPECT_EQ(f2D->sgParts->cellText(project.parts_quantity_col, f2D->sgParts->firstDataRow()),
                      QStringLiteral("9"));
        } else {
            EXPECT_NE(shownStock().find("*55 "), std::string::npos) << shownStock();
        }
        // What was typed is the person's to drop now: the close asks nothing.
        f2D->StockChanged = false;
        closeQuietly();
        TearDown();
        SetUp();
    }
}

// A demand saved through a link that the system refuses to write (the
// disk full): the box names the link and where it leads, and the system's
// reason, as every other failed save does, with the offer of another name
// (declined here); nothing is written at the end.
TEST_F(LinkedFiles, ADemandNotWrittenThroughALinkGivesTheSystemsReason)
{
    firstStartWithStock();
    ASSERT_TRUE(platform::makeFolders(shared()));
    const std::string name = drive() + "D.xml";
    const std::string end = shared() + "DA.xml";
    writeDemand(end, 3);
    linkTo("../shared/DA.xml", name);
    f2D->DemandChanged = false;
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(name));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        script.verifyDone();
    }
    mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(), QStringLiteral("9"));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, QStringLiteral("Cannot save the file: ") + QString::fromStdString(name));
        {
            const FullDisk full;
            mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand);
        }
        script.verifyDone();
        ASSERT_FALSE(script.asked().empty());
        const QString told = script.asked().back().text;
        EXPECT_TRUE(told.contains(QString::fromStdString(name) + QStringLiteral(" is a link to "))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("(") + QString::fromUtf8(std::strerror(EFBIG)) + u')'))
            << told.toStdString();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(end), "3 ");
    EXPECT_TRUE(isLink(name));
    EXPECT_TRUE(f2D->DemandChanged);
    f2D->DemandChanged = false;
}

// The demand file guarded as the stock is: stamped when it is opened and
// when it is saved. Saved again by this window, it is written; written by
// someone else since, Save is refused in the box, nothing is written and
// the grid keeps what was typed; Yes there saves it under another name,
// which is the demand's file from then on. Save as over the changed file
// is the person's choice and writes it; a new demand asks for its name.
TEST_F(LinkedFiles, TheDemandFileChangedElsewhereIsNotSavedOver)
{
    firstStartWithStock();
    ASSERT_TRUE(platform::makeFolders(shared()));
    const std::string file = shared() + "order.xml";
    const std::string renamed = shared() + "order-mine.xml";
    writeDemand(file, 3);
    f2D->DemandChanged = false;
    const auto typeQuantity = [](const char* quantity) {
        mwtest::type(*f2D->sgParts, project.parts_quantity_col, f2D->sgParts->firstDataRow(),
                     QString::fromLatin1(quantity));
    };
    const auto save = [] { mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveDemand); };
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectOpenFile(QString::fromStdString(file));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miLoadDemand);
        typeQuantity("4");
        save();
        typeQuantity("5");
        save();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(file), "5 ");
    writeDemand(file, 70); // another program's save
    typeQuantity("6");
    const QString changed = QStringLiteral("The demand file %1 was changed by another program").arg(QString::fromStdString(file));
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::No, changed);
        save();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(file), "70 ");
    EXPECT_TRUE(f2D->DemandChanged);
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectQuestion(gui::Answer::Yes, changed);
        script.expectSaveFile(QString::fromStdString(renamed));
        save();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(file), "70 ");
    EXPECT_EQ(mwtest::demandQuantitiesIn(renamed), "6 ");
    EXPECT_FALSE(f2D->DemandChanged);
    EXPECT_EQ(project.DemandPathAndFileName, platform::utf8ToUtf16(renamed));
    // Save as over a file changed elsewhere: asked in the dialog, written.
    writeDemand(renamed, 80);
    typeQuantity("8");
    {
        gui::ScriptedResponder script(failOnSurprise);
        script.expectSaveFile(QString::fromStdString(renamed));
        script.expectQuestion(gui::Answer::Yes, QStringLiteral("order-mine.xml already exists"));
        mwtest::pickMenuItem(f2D->menuBar(), f2D->miSaveAsDemand);
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(renamed), "8 ");
    // A new demand has no file: Save asks for a name.
    {
        gui::ScriptedResponder script(failOnSurprise);
        QTest::mouseClick(f2D->btnComandaNoua, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(project.DemandPathAndFileName.empty());
        mwtest::typeDemandRow(f2D->sgParts->firstDataRow(), "600", "400", "2", "oak");
        script.expectSaveFile(QString::fromStdString(shared() + "new-order.xml"));
        save();
        script.verifyDone();
    }
    EXPECT_EQ(mwtest::demandQuantitiesIn(shared() + "new-order.xml"), "2 ");
    EXPECT_EQ(leftovers(home->path()), std::vector<std::string>{});
}
