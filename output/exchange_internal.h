#pragma once
// Helpers shared by the exchange-file sources; not for other callers.

#include "model/extra_components.h"
#include "model/part_as_number_2d.h"
#include "model/stock_as_number_2d.h"
#include "platform/file_guard.h"

#include <string>

namespace exchange {

// False with "Row n, <field>: ..." when a number that a file would carry is
// not finite; such a value is never written.
bool checkPartsFinite(const parts_array_2d& parts, std::string* error);
bool checkStockFinite(const stock_array_2d& stock, std::string* error);
bool checkComponentsFinite(const TSimpleExtraComponentsList* components, std::string* error);

// Why a file could not be written at that path, for the line under
// "Cannot save the file:": the writer's result (`failed`: its refusal, the
// kept copies' folder, the system's errno) said as every writer's is
// (output/write_failure_reason.h).
std::string writeFailure(const std::u16string& path, platform::WriteResult failed = {});

// The most records a file may make us build, and the largest delimited file
// we read, whatever the file claims: a demand or stock of that size is far
// beyond any cutting job, and both keep memory use within reach.
inline constexpr int kMaxExchangeRecords = 100000;
inline constexpr long long kMaxDelimitedFileBytes = 16LL * 1024 * 1024;
inline constexpr long long kMaxDelimitedCells = 2'500'000;

} // namespace exchange
