// Pattern columns of the covering problem.
#include "engine1d/lp/activity.h"

// A row count of 0 or below leaves counts empty, so countOf answers 0 for every row.
TActivity::TActivity(int32_t rows)
{
    if (rows > 0) {
        counts.assign(static_cast<size_t>(rows), 0);
        count = rows;
    }
}

TActivity::~TActivity()
{
    clear();
    count = 0;
}

void TActivity::clear()
{
    stock = -1;
    value = 0.0;
    waste = 0.0;
    used = 0.0;
    for (int32_t& c : counts) c = 0;
}
