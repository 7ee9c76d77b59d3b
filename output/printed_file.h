#pragma once
// A printout into a PDF file is made whole or not at all. Qt's PDF writer
// never says that a write failed (a full drive, the file size limit): its
// job ends as if all went well and leaves an empty or cut-off file under
// the name the person gave. So the job is printed into a temporary file
// beside it (named and placed as every other file is written), checked to
// be a whole PDF, and only then put in place; a file of that name that was
// there before stays as it was until a whole one replaces it. Where the
// job or its file failed, the person is told why, with the system's reason.
// A printout to a printer is reported as before: by the printer's name.

#include "platform/file_guard.h"
#include "platform/file_writes.h"
#include "platform/write_plan.h"

#include <QString>

#include <string>

class QPrinter;

namespace output {

class PrintedFile {
public:
    // After the print dialog, before the job's first page.
    explicit PrintedFile(QPrinter& printer);
    // Gives the printer back the file name the person chose; a temporary
    // not placed goes.
    ~PrintedFile();
    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    // False when the PDF cannot be written at all (refused, or the drive
    // takes not a byte): the person has been told why, and no job is to run.
    bool mayPrint() const { return m_mayPrint; }
    // After the job, `printed` what the job said of itself: the PDF put in
    // place, or the person told why not. True when the printout is whole
    // where the person asked for it. A printer that failed is told of in
    // `notPrinted`, else by its name (ReportPrintFailed).
    bool finish(bool printed, const QString& notPrinted = {});

private:
    // Why the job's file could not be written: the temporary's drive asked
    // again, at the place the job's writes stopped.
    platform::WriteResult failedHere() const;
    void reportFailed(const platform::WriteResult& failed) const;
    void dropTemporary();

    QPrinter& m_printer;
    // The PDF the person asked for; empty for a printer.
    QString m_target;
    std::string m_temporary;
    platform::WritePlan m_plan;
    bool m_mayPrint = true;
};

// True when the file at `path` is a whole PDF as a writer ends one: the
// cross reference its trailer names lies where it says, and the end mark
// closes the file. A write lost anywhere before the end moves the cross
// reference away from where its writer counted it.
bool isWholePdfFile(const std::string& path);

} // namespace output
