#pragma once
// The pair handed to an engine with every piece and stock item: where the
// item came from, so results can be traced back to the demand or stock row.

#include <cstdint>

struct user_data {
    int32_t source_row = -1;  // the grid row of the demand or stock row
    int32_t array_index = -1; // the row's index in the controller's input array

    void set(int32_t sourceRow, int32_t arrayIndex)
    {
        source_row = sourceRow;
        array_index = arrayIndex;
    }
};
