#pragma once
// Small file and settings helpers of the data model: the write probe of a
// folder, the time stamps of backup copies, the working folder kept by the
// earlier generation of the program, and the size of a file.
//
// Paths are wide (UTF-16) with '/' as the separator; folders end in '/'.
// None of these shows a message: the callers report.

#include <cstdint>
#include <string>
#include <string_view>

// True when a new file can be created in the folder. Only a file this call
// created itself is deleted again, so a file of the user's is never touched.
bool TestWriteAccess(std::u16string_view folder);

// "_" and the current local date and time as "yyyy_m_d_h_n_s"
// (9:05:07 on 15 January 2017 gives "_2017_1_15_9_5_7"): the suffix every
// backup copy takes before its extension.
std::u16string MakeTimestampSuffix();

// The path of a backup copy: stem + stamp + ext (stem holds the folder and
// the file's base name, ext its extension with the dot). When a file of that
// name is already there, as after two saves within one second, "-2", "-3",
// ... follows the stamp, so that no earlier copy is written over
// ("stock2d_2017_1_15_9_5_7-2.xml").
std::u16string FreeBackupPath(std::u16string_view stem, std::u16string_view stamp, std::u16string_view ext);

// Splits a backup copy's file name such as "stock2d_2017_1_15_9_5_7.xml" into
// its base name ("stock2d") and the six numbers of its time stamp. The name's
// own underscores stay in the base name, since the six fields are counted
// from the end. False, with the name without its extension as the base name
// and the numbers not set, when there are fewer than six underscores or one
// of the six fields is not an integer. A copy number after the seconds
// ("_9_5_7-2", see FreeBackupPath) goes to `copy`, which is 1 without one.
bool ParseBackupFileName(std::u16string_view fileName, int32_t& year, int32_t& month, int32_t& day,
                         int32_t& hour, int32_t& minute, int32_t& second, std::u16string& baseName,
                         int32_t* copy = nullptr);

// The value "WorkingDir" under the given key of the settings store (a path
// such as "Software\Brenvik\Tavrenos"), ending in '/'; empty when the key or
// the value is missing or cannot be read.
std::u16string ReadWorkingDirFromRegistry(const std::string& keyPath);

// The size of the file in bytes (held at 2^31 - 1 for larger files); 0 when
// it cannot be opened, as for an empty file.
int32_t GetFileSizeOf(std::u16string_view path);
