#pragma once
// A pattern column of the linear column generation that keeps the cut bar it
// was made from.

#include "engine1d/bar_utilization.h"
#include "engine1d/lp/activity.h"

#include <memory>

class TActivityWithBar : public TActivity {
public:
    std::unique_ptr<BarUtilization> bar;

    TActivityWithBar() = default;
    explicit TActivityWithBar(int32_t rows) : TActivity(rows) {}
    ~TActivityWithBar() override;
};
