// Journals in a working folder two people share (root:users, sticky): a
// start acts only on a journal of the person's own whose every file is
// theirs, writes a file only through its own record, and says of a journal
// it sets aside only what is true and there. Two ordinary users in child
// processes: the person (bin), whose start it is, and a colleague (daemon)
// of the same group.

#include "platform/digest.h"
#include "platform/file_batch.h"
#include "platform/file_batch_parts.h"
#include "platform/file_writes.h"
#include "platform/files.h"
#include "platform/in_place_write.h"
#include "platform/tests/as_person.h"
#include "platform/tests/folder_state.h"
#include "platform/tests/temp_home.h"
#include "platform/kept_names.h"
#include "platform/write_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace platform;

// Named apart: the tests are compiled in batches with the other tables.
namespace foreign_journals_tests {

namespace {

using batch::Content;
using batch::Entry;
using platform_tests::contents;
using platform_tests::kColleague;
using platform_tests::kColleagueGroup;
using platform_tests::kPerson;
using platform_tests::kPersonGroup;
using platform_tests::kSharedGroup;
using platform_tests::make;
using platform_tests::makeFolder;
using platform_tests::runAs;
using platform_tests::testFiles;

const std::string kOld = "<stock>twelve rows of the shop's stock, as they were before</stock>\n";
const std::string kNew = "<stock>thirteen rows: the person's quantity typed in, and a longer tail after it</stock>\n";
const std::string kTheirs = "<stock>the colleague's row, saved after the kill</stock>\n";
const std::string kHistory = "<history>before</history>\n";
const std::string kHistoryNew = "<history>before, and the accept's line</history>\n";
const std::string kId = "4242-0123456789abcdef";

Content contentOfBytes(const std::string& bytes)
{
    return batch::changeContent(static_cast<long long>(bytes.size()), changeDigest(bytes.data(), bytes.size()));
}

// The person's and the colleague's homes, with their state folders, and
// the working folder they share: the group's, sticky, with the person's
// stock and history in it, writable by the group.
struct Shop : platform_tests::TwoPersons {
    std::string work = home.file("work");
    std::string journal = work + "/accept.journal";
    std::string stock = work + "/stock.xml";
    std::string history = work + "/history.xml";
    Shop() { makeFolder(work, 01775, 0, kSharedGroup); }
    void reset() const
    {
        std::filesystem::remove_all(kept());
        for (const std::string& name : listFiles(work))
            ::unlink(joinPath(work, name).c_str());
        make(stock, kOld, 0664, kPerson, kSharedGroup);
        make(history, kHistory, 0664, kPerson, kSharedGroup);
    }
    int asPerson(const std::function<int()>& what) const { return runAs(kPerson, kPersonGroup, personState, what); }
    int asColleague(const std::function<int()>& what) const
    {
        return runAs(kColleague, kColleagueGroup, colleagueState, what);
    }
    // The journal of `entries` written by whoever runs it.
    int writeJournal(const std::vector<Entry>& entries) const
    {
        return writeFileAtomic(journal, batch::journalText(entries, kId, work + "/")) ? 0 : 1;
    }
    // The person's start; its answer as `judge` gives it.
    int start(const std::function<int(const JournalResult&)>& judge) const
    {
        return asPerson([&] { return judge(finishFileBatch(journal, testFiles())); });
    }
};

// What a start did, as a child's answer: its outcome and problem.
int outcomeOf(const JournalResult& result)
{
    return static_cast<int>(result.outcome) * 10 + static_cast<int>(result.problem);
}

constexpr int answer(JournalOutcome outcome, JournalProblem problem = JournalProblem::None)
{
    return static_cast<int>(outcome) * 10 + static_cast<int>(problem);
}

// The stock taken aside by a batch that only set it aside (an entry with
// no new content), kept under its batch name.
Entry stockSetAside(const Shop& shop)
{
    Entry e;
    e.target = shop.stock;
    e.kept = batch::keptOf(shop.stock, kId);
    e.aside = shop.stock + ".damaged";
    e.before = contentOfBytes(kOld);
    return e;
}

// A write in place of `newer` into `target` by the batch, left cut short
// halfway with its kept copies and a record naming `recorded`, its journal
// and batch; run as the person. The journal's entry for `target`.
Entry leftInPlace(const Shop& shop, const std::string& target, const std::string& recorded, const std::string& older,
                  const std::string& newer)
{
    Entry e;
    e.stem = newKeptStem();
    if (e.stem.empty() || !writeFileAtomic(keptNewOf(e.stem), newer))
        return Entry();
    KeptRecord record;
    record.target = recorded;
    record.after.exists = true;
    record.after.size = static_cast<int64_t>(newer.size());
    record.after.digest = changeDigest(newer.data(), newer.size());
    record.journal = resolvedPath(shop.journal);
    record.batchId = kId;
    if (keepOldContent(e.stem, record) != 0)
        return Entry();
    const std::string cut = newer.substr(0, newer.size() / 2) + older.substr(std::min(older.size(), newer.size() / 2));
    if (writeIntoFile(recorded, cut) != 0 || ::utimensat(AT_FDCWD, keptRecordOf(e.stem).c_str(), nullptr, 0) != 0)
        return Entry();
    releaseKeptStem(e.stem);
    e.target = target;
    e.inPlace = true;
    e.temporary = keptNewOf(e.stem);
    e.kept = keptOldOf(e.stem);
    e.before = contentOfBytes(older);
    e.after = contentOfBytes(newer);
    return e;
}

bool allThere(const std::vector<std::string>& files)
{
    return std::all_of(files.begin(), files.end(), [](const std::string& f) { return batch::kindOf(f) == batch::Kind::File; });
}

} // namespace

// Forged journals in the shared folder, each the kind a colleague or a
// damaged disk leaves there. None has the start remove, replace or write
// a file it does not own the means to put back: a journal not all the
// person's own is left whole, acted on in nothing; one whose writes in
// place are not each its own record's is set aside; one that does not read
// still names the kept copies of its writes in place, and only those there.
TEST(ForeignJournals, AStartActsOnlyOnAJournalWhoseFilesAreAllThePersonsOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the start is made by other users, which only root may start";
    Shop shop;
    const std::string cutShort = kNew.substr(0, kNew.size() / 2) + kOld.substr(kNew.size() / 2);
    struct Case {
        const char* what;
        // Lays the journal and its files; 0 when done.
        std::function<int()> forge;
        std::function<int(const JournalResult&)> judge;
        int said;
        std::string stock;   // what the stock holds after the start
        std::string history; // and the history
        bool journalStays;
    };
    const Case cases[] = {
        {"a colleague's journal and copy",
         [&] {
             return shop.asColleague([&] {
                 return writeFileAtomic(batch::keptOf(shop.stock, kId), kOld) ? shop.writeJournal({stockSetAside(shop)})
                                                                             : 1;
             });
         },
         outcomeOf, answer(JournalOutcome::NotOwn), kOld, kHistory, true},
        {"the person's journal, a colleague's copy",
         [&] {
             return shop.asColleague([&] { return writeFileAtomic(batch::keptOf(shop.stock, kId), kOld) ? 0 : 1; }) +
                    shop.asPerson([&] { return shop.writeJournal({stockSetAside(shop)}); });
         },
         outcomeOf, answer(JournalOutcome::NotOwn), kOld, kHistory, true},
        {"the person's journal, a colleague's new content",
         [&] {
             Entry e = stockSetAside(shop);
             e.aside.clear();
             e.temporary = batch::temporaryOf(shop.stock, kId);
             e.after = contentOfBytes(kTheirs);
             return shop.asColleague([&] { return writeFileAtomic(e.temporary, kTheirs) ? 0 : 1; }) +
                    shop.asPerson([&] { return writeFileAtomic(e.kept, kOld) ? shop.writeJournal({e}) : 1; });
         },
         outcomeOf, answer(JournalOutcome::NotOwn), kOld, kHistory, true},
        {"two writes in place on one stem",
         [&] {
             return shop.asPerson([&] {
                 const Entry stock = leftInPlace(shop, shop.stock, shop.stock, kOld, kNew);
                 // Its kept contents as the stem holds them: only the
                 // record tells the two files apart. The history holds
                 // the stem's new content, which no write of it put there.
                 Entry history = stock;
                 history.target = shop.history;
                 return !stock.stem.empty() && writeFileAtomic(shop.history, kNew) ? shop.writeJournal({stock, history})
                                                                                  : 1;
             });
         },
         [](const JournalResult& result) {
             // The stem's three files named once each, and nothing said of
             // how far the batch got.
             std::vector<std::string> named = result.batchFiles;
             std::sort(named.begin(), named.end());
             const bool once = named.size() == 3 && std::unique(named.begin(), named.end()) == named.end();
             return outcomeOf(result) + (once ? 0 : 100) + (result.progress == JournalProgress::Unknown ? 0 : 200);
         },
         answer(JournalOutcome::SetAside, JournalProblem::Foreign), cutShort, kNew, false},
        {"a write in place whose record names another file",
         [&] {
             return shop.asPerson([&] {
                 const Entry history = leftInPlace(shop, shop.history, shop.stock, kOld, kNew);
                 return !history.stem.empty() && writeFileAtomic(shop.history, kTheirs) ? shop.writeJournal({history})
                                                                                       : 1;
             });
         },
         outcomeOf, answer(JournalOutcome::SetAside, JournalProblem::Foreign), cutShort, kTheirs, false},
        {"a journal damaged by one byte",
         [&] {
             return shop.asPerson([&] {
                 const Entry stock = leftInPlace(shop, shop.stock, shop.stock, kOld, kNew);
                 std::string text = batch::journalText({stock}, kId, shop.work + "/");
                 text[text.size() - 2] = text[text.size() - 2] == '0' ? '1' : '0';
                 return !stock.stem.empty() && writeFileAtomic(shop.journal, text) ? 0 : 1;
             });
         },
         [](const JournalResult& result) {
             // The copy of the stock as it was is named, and nothing that
             // is not there.
             const bool named = std::any_of(result.batchFiles.begin(), result.batchFiles.end(), [](const std::string& f) {
                 return extractFileExt(f) == ".old" && contents(f) == kOld;
             });
             return outcomeOf(result) + (named ? 0 : 100) + (allThere(result.batchFiles) ? 0 : 200);
         },
         answer(JournalOutcome::SetAside, JournalProblem::Unreadable), cutShort, kHistory, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.reset();
        ASSERT_EQ(c.forge(), 0);
        const int said = shop.start(c.judge);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(contents(shop.stock), c.stock);
        EXPECT_EQ(contents(shop.history), c.history);
        struct stat st;
        EXPECT_EQ(::lstat(shop.journal.c_str(), &st) == 0, c.journalStays);
        // Said once: a second start finds the same, or nothing to do.
        if (c.journalStays) {
            EXPECT_EQ(shop.start(outcomeOf), c.said);
        }
    }
}

// The person's own Accept in the shared folder, over files the group may
// write, killed after every step: its journal and files are the person's,
// whatever rights the files share with the group, and the start finishes
// or puts back the batch whole.
TEST(ForeignJournals, ThePersonsOwnBatchOverGroupFilesIsFinishedAfterAKillAtAnyStep)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the batch is made by another user, which only root may start";
    Shop shop;
    const std::string added = shop.work + "/new.xml";
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        shop.reset();
        make(added, "set aside", 0664, kPerson, kSharedGroup);
        const int ran = shop.asPerson([&] {
            exitAfterFileBatchSteps(step);
            FileBatch batch(shop.journal);
            if (!writeFileAtomic(shop.stock, kNew) || !writeFileAtomic(shop.history, kHistoryNew) ||
                moveAside(added, ".damaged").empty())
                return 1;
            return batch.commit() ? 0 : 2;
        });
        if (ran == 0)
            break;
        ASSERT_EQ(ran, kFileBatchExitCode);
        ASSERT_LT(step, 40);
        const int said = shop.start(outcomeOf);
        EXPECT_TRUE(said == answer(JournalOutcome::None) || said == answer(JournalOutcome::Finished) ||
                    said == answer(JournalOutcome::RolledBack))
            << said;
        const bool done = contents(shop.stock) == kNew;
        EXPECT_EQ(contents(shop.stock), done ? kNew : kOld);
        EXPECT_EQ(contents(shop.history), done ? kHistoryNew : kHistory);
        EXPECT_EQ(contents(added), done ? "(none)" : "set aside");
        EXPECT_EQ(contents(added + ".damaged"), done ? "set aside" : "(none)");
    }
}

// A batch killed before its journal went, whose target was saved since by
// a colleague: the journal is set aside, and how far it had got is told
// from the other files, the changed one counted neither way.
TEST(ForeignJournals, TheWordsOfAJournalSetAsideCountAChangedTargetNeitherWay)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the start is made by other users, which only root may start";
    Shop shop;
    for (const auto& [historyNow, progress] : {std::pair{kHistoryNew, JournalProgress::Done},
                                               std::pair{kHistory, JournalProgress::NotBegun}}) {
        SCOPED_TRACE(progress == JournalProgress::Done ? "every other file written" : "no other file written");
        shop.reset();
        ASSERT_EQ(shop.asPerson([&] {
                      std::vector<Entry> entries;
                      for (const auto& [target, before, after] :
                           {std::tuple{shop.stock, kOld, kNew}, std::tuple{shop.history, kHistory, kHistoryNew}}) {
                          Entry e;
                          e.target = target;
                          e.temporary = batch::temporaryOf(target, kId);
                          e.kept = batch::keptOf(target, kId);
                          e.before = contentOfBytes(before);
                          e.after = contentOfBytes(after);
                          const std::string now = target == shop.stock ? kNew : historyNow;
                          if (!writeFileAtomic(e.kept, before) || !writeFileAtomic(target, now) ||
                              (now != after && !writeFileAtomic(e.temporary, after)))
                              return 1;
                          entries.push_back(e);
                      }
                      return shop.writeJournal(entries);
                  }),
                  0);
        ASSERT_EQ(shop.asColleague([&] { return writeIntoFile(shop.stock, kTheirs); }), 0);
        EXPECT_EQ(shop.start([](const JournalResult& result) {
                      return outcomeOf(result) * 4 + static_cast<int>(result.progress);
                  }),
                  answer(JournalOutcome::SetAside, JournalProblem::Changed) * 4 + static_cast<int>(progress));
        EXPECT_EQ(contents(shop.stock), kTheirs);
        EXPECT_EQ(contents(shop.history), historyNow);
    }
}

// The person's Accept over a colleague's stock (written in place) and
// their own history, killed once its journal lay written; then the journal
// made one no start acts on: others may write it, or the person may not
// read it. The start, as the window runs it (the kept records, the journal,
// the sweeps), removes none of what the kill left, names every file of it,
// and a later start does the same. Made the person's own again, a journal
// left where it lay is finished or put back whole.
TEST(ForeignJournals, AJournalNoStartActsOnKeepsAndNamesAllItsBatchLeft)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the batch is made by other users, which only root may start";
    Shop shop;
    // As the window's start: the records first, then the journal, then the
    // leftovers of both. Its answer as `judge` gives it.
    const auto windowStart = [&](const std::function<int(const JournalResult&)>& judge) {
        return shop.asPerson([&] {
            restoreInterruptedWrites();
            const JournalResult result = finishFileBatch(shop.journal, testFiles());
            removeKeptLeftovers({shop.journal});
            removeWriteLeftovers(shop.work, std::string(), batchIdsOfJournals(shop.journal));
            return judge(result);
        });
    };
    // What the kill left beside the data files and in the kept folder.
    const auto leftByKill = [&] {
        std::vector<std::string> left;
        for (const std::string& name : listFiles(shop.work))
            if (name != "stock.xml" && name != "history.xml" && name.rfind("accept.journal", 0) != 0)
                left.push_back(joinPath(shop.work, name));
        for (const std::string& name : listFiles(shop.kept()))
            left.push_back(joinPath(shop.kept(), name));
        std::sort(left.begin(), left.end());
        return left;
    };
    struct Case {
        const char* what;
        mode_t mode;
        int said;
        bool finishedOnceOwn; // left at its name: finished once it is theirs alone
    };
    for (const Case& c : {Case{"others may write it", 0666, answer(JournalOutcome::NotOwn), true},
                          Case{"the group may write it", 0664, answer(JournalOutcome::NotOwn), true},
                          Case{"the person may not read it", 0000,
                               answer(JournalOutcome::SetAside, JournalProblem::Unreadable), false}}) {
        SCOPED_TRACE(c.what);
        // The first step after which the journal lies with the write in
        // place recorded and the history's new content beside it.
        std::vector<std::string> left;
        for (int step = 1; step < 40 && left.empty(); ++step) {
            shop.reset();
            make(shop.stock, kOld, 0664, kColleague, kSharedGroup);
            const int ran = shop.asPerson([&] {
                exitAfterFileBatchSteps(step);
                FileBatch batch(shop.journal);
                if (!writeFileAtomic(shop.stock, kNew) || !writeFileAtomic(shop.history, kHistoryNew))
                    return 1;
                return batch.commit() ? 0 : 2;
            });
            ASSERT_EQ(ran, kFileBatchExitCode);
            const std::vector<std::string> now = leftByKill();
            const bool recorded = std::any_of(now.begin(), now.end(), [](const std::string& f) {
                return extractFileExt(f) == ".record" && !contents(f).empty();
            });
            if (fileExists(shop.journal) && recorded &&
                std::any_of(now.begin(), now.end(), [](const std::string& f) { return contents(f) == kHistoryNew; }))
                left = now;
        }
        ASSERT_FALSE(left.empty());
        const std::string stockLeft = contents(shop.stock);
        ASSERT_EQ(::chmod(shop.journal.c_str(), c.mode), 0);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            const int said = windowStart([&](const JournalResult& result) {
                std::vector<std::string> named = result.batchFiles;
                std::sort(named.begin(), named.end());
                return outcomeOf(result) + (start == 1 && named != left ? 100 : 0);
            });
            // Said with its files by the start that finds it; a journal set
            // aside is not found again.
            EXPECT_EQ(said, start == 1 || c.finishedOnceOwn ? c.said : answer(JournalOutcome::None));
            EXPECT_EQ(leftByKill(), left);
            EXPECT_EQ(contents(shop.stock), stockLeft);
            EXPECT_EQ(contents(shop.history), kHistory);
        }
        if (!c.finishedOnceOwn)
            continue;
        ASSERT_EQ(::chmod(shop.journal.c_str(), 0600), 0);
        const int said = windowStart(outcomeOf);
        EXPECT_TRUE(said == answer(JournalOutcome::Finished) || said == answer(JournalOutcome::RolledBack)) << said;
        const bool done = said == answer(JournalOutcome::Finished);
        EXPECT_EQ(contents(shop.stock), done ? kNew : kOld);
        EXPECT_EQ(contents(shop.history), done ? kHistoryNew : kHistory);
        EXPECT_EQ(leftByKill(), std::vector<std::string>{});
    }
}

// A batch over the person's own write-only file: its old content cannot be
// read, so neither kept with its digest nor checked by a start. The batch
// is refused for that at its commit, before anything is kept or written.
TEST(ForeignJournals, ABatchOverAWriteOnlyFileIsRefusedBeforeAnythingIsWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the batch is made by another user, which only root may start";
    Shop shop;
    const std::string own = shop.person + "/work";
    makeFolder(own, 0755, kPerson, kPersonGroup);
    const std::string stock = own + "/stock.xml";
    const std::string history = own + "/history.xml";
    make(stock, kOld, 0644, kPerson, kPersonGroup);
    make(history, kHistory, 0200, kPerson, kPersonGroup);
    const int said = shop.asPerson([&] {
        FileBatch batch(own + "/accept.journal");
        if (!writeFileAtomic(stock, kNew) || !writeFileAtomic(history, kHistoryNew))
            return 1;
        std::string failed;
        if (batch.commit(&failed))
            return 2;
        return failed == history && batch.unchanged() && batch.refusal() == WriteRefusal::NotWritable &&
                       batch.notWritableBecause() == NotWritableBecause::NotReadable
                   ? 0
                   : 3;
    });
    EXPECT_EQ(said, 0);
    EXPECT_EQ(contents(stock), kOld);
    EXPECT_EQ(contents(history), kHistory);
    EXPECT_EQ(listFiles(own), (std::vector<std::string>{"history.xml", "stock.xml"}));
}

} // namespace foreign_journals_tests
