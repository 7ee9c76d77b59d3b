#pragma once
// Writes drawings as ASCII DXF files of version AC1015 (R2000): closed
// polylines, lines, filled rectangles, circles and multi-line texts gathered in memory, then saved in
// one go. Only the viewport, the entities and their handles are computed;
// the rest of the file is fixed text of an empty metric drawing.
//
// Strings are 8-bit and go into the file byte for byte: callers hand over
// layer names and texts already in the encoding they want in the file.
// Numbers are written with '.' whatever the user's locale.

#include "model/lista.h"
#include "platform/file_guard.h"

#include <cstdint>
#include <string>
#include <string_view>

// One vertex of a polyline.
struct dxf_info {
    uint8_t kind = 0;
    double x = 0.0;
    double y = 0.0;
    double x2 = 0.0; // second point and three more values: kept for the
    double y2 = 0.0; // record's shape, never written
    double extra1 = 0.0;
    double extra2 = 0.0;
    double extra3 = 0.0;
    double bulge_angle = 0.0; // degrees; 0 for a straight segment
    uint8_t reverse = 0;      // the arc turns clockwise
    double bulge = 0.0;
};

// A polyline, closed unless said otherwise; the list's items are its
// vertices (`dxf_info`), owned by the polygon. A filled one (four vertices)
// is written as a solid area.
class TDXFPolygon : public TLista {
public:
    std::string layer;
    int32_t colour = 0;
    bool filled = false;
    bool closed = true;

    TDXFPolygon() = default;
    ~TDXFPolygon() override;

    void AddVertex(double x, double y);
    void ClearVertices();
};

// Circle geometry.
class TCircle {
public:
    double radius = 0.0;
    double centre_x = 0.0;
    double centre_y = 0.0;
    double start_angle = 0.0; // arc limits: not written by the DXF writer
    double end_angle = 360.0;
};

class TDXFCircle : public TCircle {
public:
    std::string layer;
    int32_t colour = 0;
};

class TDXFText {
public:
    std::string layer;
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
    double width = 0.0; // reference width of the text box
    double angle = 0.0; // degrees
    int32_t colour = 0;
};

class TDXFShapeWriter {
public:
    TDXFShapeWriter() = default;
    ~TDXFShapeWriter();
    TDXFShapeWriter(const TDXFShapeWriter&) = delete;
    TDXFShapeWriter& operator=(const TDXFShapeWriter&) = delete;

    // Vertices (x1, y1), (x1, y2), (x2, y2), (x2, y1); colour 0.
    void AddRectangle(std::string_view layer, double x1, double y1, double x2, double y2);
    // The same rectangle filled (a SOLID entity) in the given colour.
    void AddFilledRectangle(std::string_view layer, double x1, double y1, double x2, double y2,
                            int32_t colour);
    // A straight line from (x1, y1) to (x2, y2): an open polyline of two
    // vertices in the given colour.
    void AddLine(std::string_view layer, double x1, double y1, double x2, double y2, int32_t colour);
    void AddText(std::string_view layer, std::string_view text, double x, double y,
                 int32_t colour, double height, double width, double angle);
    void AddCircle(std::string_view layer, double centreX, double centreY, double radius,
                   int32_t colour);
    // The drawing's extents, which place the initial view. ymax must be
    // above ymin.
    void SetBounds(double xmin, double ymin, double xmax, double ymax);

    // Writes the whole file (atomically: a failed save leaves any earlier
    // file as it was). False when the file cannot be written.
    platform::WriteResult SaveToFile(const std::string& utf8Path);
    // The file's bytes, as SaveToFile writes them.
    std::string ToDxfText();

    void Clear();

    const TLista& polygons() const { return m_polygons; }
    const TLista& circles() const { return m_circles; }
    const TLista& texts() const { return m_texts; }

    // The first entity's handle; the others follow across all kinds.
    static constexpr uint32_t kFirstEntityHandle = 0x292;

private:
    void WriteViewport(std::string& out) const;
    void WritePolyline(std::string& out, TDXFPolygon& polygon, uint32_t handle) const;
    void WriteSolid(std::string& out, const TDXFPolygon& polygon, uint32_t handle) const;
    void WriteVertex(std::string& out, dxf_info& vertex) const;
    void WriteCircle(std::string& out, const TDXFCircle& circle, uint32_t handle) const;
    void WriteText(std::string& out, const TDXFText& text, uint32_t handle) const;

    TLista m_polygons; // TDXFPolygon*
    TLista m_circles;  // TDXFCircle*
    TLista m_texts;    // TDXFText*
    double m_xmin = 0.0;
    double m_ymin = 0.0;
    double m_xmax = 0.0;
    double m_ymax = 0.0;
};
