#pragma once
// A pattern column of the sheet-pattern linear program that owns the sheet
// layout it was made from.

#include "engine1d/lp/activity.h"
#include "engine2d/sheet_layout.h"

#include <cstdint>
#include <memory>

class TActivity2D : public TActivity {
public:
    std::unique_ptr<Chromosome> sheet;

    explicit TActivity2D(int32_t rows) : TActivity(rows) {}
    TActivity2D(const TActivity2D&) = delete;
    TActivity2D& operator=(const TActivity2D&) = delete;
    ~TActivity2D() override;
};
