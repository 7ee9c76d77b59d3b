#pragma once
// The layout of one sheet: the base shared by every layout and engine
// individual (TSheet), and the finished layout with its statistics as the
// multi-sheet driver stores it and the layout editor edits it (Chromosome).

#include "engine2d/my_ansi_string.h"
#include "engine2d/sheet_records.h"

#include <cstdint>

class TSheet {
public:
    int32_t width = 0;
    int32_t height = 0;
    // The number of offered items the tables were sized for (0 in a
    // Chromosome).
    int32_t itemCount = 0;
    sheet_piece* pieces = nullptr;
    int32_t pieceCount = 0;
    sheet_cut* cuts = nullptr;
    int32_t cutCount = 0;
    sheet_waste* wastes = nullptr;
    int32_t wasteCount = 0;
    // Entries each table was allocated with. Whoever replaces a table keeps
    // these in step (the helpers below do), so that copies can check room.
    int32_t pieceCapacity = 0;
    int32_t cutCapacity = 0;
    int32_t wasteCapacity = 0;

    TSheet() = default;
    TSheet(const TSheet&) = delete;
    TSheet& operator=(const TSheet&) = delete;
    // Frees whatever tables are still attached.
    virtual ~TSheet();

    // Every field 0 and no tables, without freeing them (the "clear" of a
    // fresh layout).
    void clearSheet();
    // Frees the three tables and sets them absent.
    void freeSheetTables();
    // Replace one table by n default entries (none for n <= 0); the count is
    // left as it is.
    void allocatePieces(int32_t n);
    void allocateCuts(int32_t n);
    void allocateWastes(int32_t n);
    // Take over a table made elsewhere, freeing the old one.
    void replaceCuts(sheet_cut* table, int32_t capacity);
    void replaceWastes(sheet_waste* table, int32_t capacity);
    // Removes the wastes whose width or height is below 1, keeping the order
    // of the others.
    void dropEmptyWastes();
};

class Chromosome : public TSheet {
public:
    int32_t last_x = 0;
    int32_t last_y = 0;
    int32_t number_of_used_priorities = 0;
    double* surface_covered_by_priorities = nullptr;
    int32_t* distinct_priorities = nullptr;
    int32_t number_of_cnc_moves = 0;
    sheet_cut* cnc_moves = nullptr;
    double covered_area_by_parts_full = 0.0;
    double covered_area_percent = 0.0;
    double surfmax1 = 0.0;
    double surfmax2 = 0.0;
    double surfmax3 = 0.0;
    double cut_waste = 0.0;
    double garbage_waste = 0.0;
    double waste_surface = 0.0;
    double cut_length = 0.0;
    int32_t index_repository = -1;
    MyAnsiString text;

    Chromosome();
    ~Chromosome() override;

    // Deep copy; the item count is not copied; nothing when source is this.
    void Assign(const Chromosome& source);
    // Room for one more default entry; the count stays, the caller fills the
    // new last slot and raises it.
    void GrowWasteTable();
    void GrowCutTable();
    // Forgets the piece, cut and waste tables and the CNC moves without
    // freeing them, for when another object owns them.
    void DetachTables();
    // Sizes the two priority tables for n entries (none for n <= 0) and sets
    // the count.
    void allocatePriorities(int32_t n);

private:
    void freeOwnTables();
};

// Same sizes and counts, and pair by pair the same cut, waste and piece
// geometry.
bool SameSheetLayout(const Chromosome& a, const Chromosome& b);
