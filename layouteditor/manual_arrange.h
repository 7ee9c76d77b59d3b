#pragma once
// The hand-editing model of one sheet plan: the usable sheet, its placed
// pieces, guillotine cuts and waste rectangles in integer editor units, and
// the edits (placing, removing, deleting cuts) that keep the plan a valid
// cutting plan under the saw kerf, the trims and the minimal breakages.
//
// Geometry: x to the right, y downwards, (0, 0) at the usable area's corner.
// A cut with y1 = y2 is horizontal and occupies y .. y + thickness; a vertical
// cut occupies x .. x + thickness. Direction codes: 1 horizontal first,
// 2 vertical first, 0 let the waste decide.

#include "engine2d/sheet_layout.h"
#include "engine2d/sheet_records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCut2DXManualArrange {
public:
    using ChangeCallback = void (*)(void*);

    std::unique_ptr<Chromosome> layout;
    bool notify = true;
    // Scratch flags of a deletion pass: which cuts count as gone.
    std::vector<uint8_t> cut_flags;
    std::string version = "1.0.0.0";
    int32_t sheet_length = 0;
    int32_t sheet_width = 0;
    int32_t top_trim = 0;
    int32_t left_trim = 0;
    int32_t right_trim = 0;
    int32_t bottom_trim = 0;
    int32_t minimal_break_length = 0;
    int32_t minimal_break_width = 0;
    int32_t cut_width = 0;
    // 0: not given; the first placement test replaces it by the longer side.
    int32_t maximal_cut_length = 0;
    int32_t same_size_in_strip = 0;
    int32_t first_direction = 0;
    int32_t size_tolerance = 0;
    // 0 guillotine, 1 non-guillotine, 2 N-stage.
    int32_t mode = 0;
    ChangeCallback on_change = nullptr;
    void* on_change_data = nullptr;

    TCut2DXManualArrange() = default;
    TCut2DXManualArrange(const TCut2DXManualArrange&) = delete;
    TCut2DXManualArrange& operator=(const TCut2DXManualArrange&) = delete;
    ~TCut2DXManualArrange() = default;

    // Set-up by the loader, in the order pieces, wastes, cuts. They write the
    // plan directly and never report a change.
    void SetNumberOfPieces(int32_t n);
    void SetNumberOfWastes(int32_t n);
    void SetNumberOfCuts(int32_t n);
    void SetPiece(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                  int32_t item_data);
    void SetWaste(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void SetCut(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t thickness);

    void SetCutWidth(int32_t v);
    void SetMinimalBreakWidth(int32_t v);
    void SetSizeTolerance(int32_t v);
    void SetMaximalCutLength(int32_t v);
    void SetFirstDirection(int32_t v);
    void SetOnlyPiecesOfTheSameSizeInAStrip(int32_t v);
    void SetMode(int32_t v);

    // Index getters leave their outputs alone for an index outside the table.
    void GetMode(int32_t& m) const;
    void GetNumberOfPieces(int32_t& n) const;
    void GetPiece(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t& rotated,
                  int32_t& item_data) const;
    void GetNumberOfWastes(int32_t& n) const;
    void GetWaste(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) const;
    void GetNumberOfCuts(int32_t& n) const;
    void GetCut(int32_t i, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2,
                int32_t& thickness) const;
    void GetCoveredArea(double& a) const;

    // Placing a piece. The rectangle's first corner is the drop point.
    void CanPlacePiece(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t direction,
                       int32_t& ok);
    void PlacePartOnSheet(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                          int32_t direction, int32_t item_data, int32_t& used_waste,
                          int32_t& new_waste1, int32_t& new_waste2, int32_t& new_cut1,
                          int32_t& new_cut2, int32_t& ok);
    void PlacePartOnSheetNStages(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                                 int32_t item_data, int32_t& used_waste, int32_t& new_waste1,
                                 int32_t& new_waste2, int32_t& new_cut1, int32_t& new_cut2,
                                 bool& ok);
    // The cut beside a piece along one axis (0 = x, 1 = y): 0 none, 1 a cut
    // of the given thickness that eats the whole leftover, 2 a cut and a new
    // waste beyond it.
    int32_t LeftoverCut(int32_t piece_extent, int32_t waste_extent, int32_t low_trim,
                        int32_t high_trim, int32_t piece_at_high, int32_t& thickness,
                        int32_t axis) const;
    bool WasteIsStrip(const sheet_waste& w) const;

    // Removing pieces and cuts.
    void RemovePiece(int32_t i);
    void RemoveLooseCuts();
    void CanDeleteCut(int32_t i, bool& ok);
    void DeleteCut(int32_t i);

    // Compound edits: moving a piece, and breaking a cut at a junction so
    // that the cut ending on it runs through instead.
    void MovePiece(int32_t i, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t rotated,
                   int32_t direction, int32_t& ok);
    void CanBreakCut(int32_t i, int32_t x, int32_t y, bool& ok);
    void BreakCut(int32_t i, int32_t x, int32_t y, bool& ok);
    void CanSplitWaste(int32_t x, int32_t y, int32_t direction, int32_t thickness, bool& ok);
    void SplitWaste(int32_t x, int32_t y, int32_t direction, int32_t thickness, bool& ok,
                    int32_t& new_cut);
    void SwapCutCrossing(int32_t a, int32_t b, int32_t c, int32_t& through, int32_t& first_part,
                         int32_t& second_part, bool& ok);

    // The geometric rules of removal. Side codes: 0 top, 1 right, 2 bottom,
    // 3 left, -1 the cut does not border the rectangle.
    static int32_t CutBordersPiece(const sheet_cut& c, const sheet_piece& p);
    static int32_t CutBordersWaste(const sheet_cut& c, const sheet_waste& w);
    static bool WasteWithinCut(const sheet_cut& c, const sheet_waste& w);
    bool CutIsLoose(const sheet_cut& c) const;
    bool CutEndsOnCut(const sheet_cut& a, const sheet_cut& b) const;
    bool CutIsDeletable(const sheet_cut& c) const;
    void MergeWastesAcrossCut(const sheet_cut& c);

private:
    // Counting trims of a waste, in the order top, left, bottom, right.
    struct SideTrims {
        int32_t top = 0;
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
    };
    // Where the piece is pushed inside the waste.
    struct NearSides {
        bool left = true;
        bool top = true;
    };
    struct PlaceOutputs {
        int32_t newWaste1 = -1;
        int32_t newWaste2 = -1;
        int32_t newCut1 = -1;
        int32_t newCut2 = -1;
    };

    SideTrims countingTrims(const sheet_waste& w) const;
    int64_t gapOf(int32_t trim, int32_t breakage) const;
    bool fitsWaste(const sheet_waste& w, int32_t width, int32_t height) const;
    static bool containsPoint(const sheet_waste& w, int32_t x, int32_t y);
    void initMaximalCutLength();
    bool cutLengthAllows(const sheet_waste& w, int32_t direction, int32_t width,
                         int32_t height) const;
    static int32_t directionByShape(const sheet_waste& w);
    static NearSides nearSidesOf(const sheet_waste& w, int32_t x, int32_t y);
    int32_t findWaste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    int32_t findStripWaste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    int32_t nstageDirection(const sheet_waste& w) const;
    // Snapping, the two guillotine cuts and the trim cuts of one placement in
    // w; the piece, already appended, gets its corners here.
    void placeInWaste(const sheet_waste& w, int32_t pieceIndex, int32_t width, int32_t height,
                      int32_t direction, NearSides near, const SideTrims& trims,
                      PlaceOutputs& out);
    void splitStrip(sheet_waste& w, int32_t side, int64_t gap);
    void finishEdit();

    // Table operations: append one slot at the end, take entry k out.
    int32_t appendPiece(const sheet_piece& p);
    int32_t appendWaste(const sheet_waste& w);
    int32_t appendCut(const sheet_cut& c);
    void takeOutPiece(int32_t k);
    void takeOutWaste(int32_t k);
    void takeOutCut(int32_t k);
    void deletionPass(const std::vector<int32_t>& candidates);

    // The junction of a cut to break: the cut meeting it (G or H), the one
    // across it (J, -1 when missing) and where a missing J would be split off.
    struct Junction {
        int32_t meeting = -1;
        int32_t across = -1;
        int32_t splitX = 0;
        int32_t splitY = 0;
        int32_t direction = 0;
        int32_t thickness = 0;
    };
    bool findJunction(int32_t i, int32_t x, int32_t y, Junction& j) const;
    int32_t splitTarget(int32_t x, int32_t y, int32_t direction, int32_t thickness) const;
    bool swapCrossing(int32_t a, int32_t b, int32_t c, int32_t& through, int32_t& first_part,
                      int32_t& second_part);
    int32_t findCut(const sheet_cut& c) const;
    bool cutBordersAnyPiece(const sheet_cut& c) const;
};
