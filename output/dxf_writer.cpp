/*
 * Collects a drawing's polygons, circles and texts as heap objects in three lists owned by the
 * writer, and turns them into DXF text only when asked. ToDxfText writes the fixed header with a
 * handle seed above every entity handle, a viewport table from the bounds given to SetBounds, the
 * fixed tables and blocks, the entities with consecutive handles, and the fixed objects, then
 * makes every line break CR LF. Every group is a code line and a value line, built by the local
 * helpers. SaveToFile passes that text to platform::writeFileAtomic; Clear, also run by the
 * destructor, frees every stored item.
 */
#include "output/dxf_writer.h"

#include "model/number_text.h"
#include "output/dxf_fixed_text.h"
#include "platform/file_writes.h"
#include "platform/files.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// "%lf" in the C locale: six decimals and a point, whatever the user's locale.
std::string number(double x)
{
    return numtext::formatFixed(x, 6);
}

std::string hexHandle(uint32_t handle)
{
    char buf[16];
    // Lowercase hex without leading zeros: 4096 gives "1000", 266 gives "10a". Sixteen chars hold
    // any 32-bit value's eight digits, so the conversion cannot fail and ec is unused.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, handle, 16);
    (void)ec;
    return std::string(buf, ptr);
}

void group(std::string& out, int code, std::string_view value)
{
    // A group is two lines, the code in decimal and then the value, as in the expanded fixed text.
    out += std::to_string(code);
    out.push_back('\n');
    out.append(value);
    out.push_back('\n');
}

void group(std::string& out, int code, int32_t value)
{
    group(out, code, std::to_string(value));
}

void groupNumber(std::string& out, int code, double value)
{
    group(out, code, number(value));
}

template <typename T>
void deleteItems(TLista& list)
{
    // The lists hold untyped pointers, so the caller names the stored type and each payload is
    // deleted as that type before the list is emptied.
    for (TListaNode* node = list.head; node; node = node->next) delete static_cast<T*>(node->data);
    list.Clear();
}

} // namespace

TDXFPolygon::~TDXFPolygon()
{
    ClearVertices();
}

void TDXFPolygon::AddVertex(double x, double y)
{
    auto* vertex = new dxf_info;
    vertex->x = x;
    vertex->y = y;
    Append(vertex);
}

void TDXFPolygon::ClearVertices()
{
    deleteItems<dxf_info>(*this);
}

TDXFShapeWriter::~TDXFShapeWriter()
{
    Clear();
}

void TDXFShapeWriter::AddRectangle(std::string_view layer, double x1, double y1, double x2,
                                   double y2)
{
    auto* polygon = new TDXFPolygon;
    polygon->layer.assign(layer);
    // Corners go (x1,y1), (x1,y2), (x2,y2), (x2,y1), round the outline whichever way the
    // coordinates are ordered; WriteSolid relies on this order.
    polygon->AddVertex(x1, y1);
    polygon->AddVertex(x1, y2);
    polygon->AddVertex(x2, y2);
    polygon->AddVertex(x2, y1);
    m_polygons.Append(polygon);
}

void TDXFShapeWriter::AddFilledRectangle(std::string_view layer, double x1, double y1, double x2,
                                         double y2, int32_t colour)
{
    AddRectangle(layer, x1, y1, x2, y2);
    // The rectangle appended a line above is the list's tail, so it is marked filled and coloured
    // in place.
    auto* polygon = static_cast<TDXFPolygon*>(m_polygons.tail->data);
    polygon->colour = colour;
    polygon->filled = true;
}

void TDXFShapeWriter::AddLine(std::string_view layer, double x1, double y1, double x2, double y2,
                              int32_t colour)
{
    auto* polygon = new TDXFPolygon;
    polygon->layer.assign(layer);
    polygon->colour = colour;
    // Open and with two vertices, so WritePolyline writes it as an LWPOLYLINE with flag 0, never
    // as a solid.
    polygon->closed = false;
    polygon->AddVertex(x1, y1);
    polygon->AddVertex(x2, y2);
    m_polygons.Append(polygon);
}

void TDXFShapeWriter::AddText(std::string_view layer, std::string_view text, double x, double y,
                              int32_t colour, double height, double width, double angle)
{
    auto* item = new TDXFText;
    item->layer.assign(layer);
    item->text.assign(text);
    item->x = x;
    item->y = y;
    item->colour = colour;
    item->height = height;
    item->width = width;
    item->angle = angle;
    m_texts.Append(item);
}

void TDXFShapeWriter::AddCircle(std::string_view layer, double centreX, double centreY,
                                double radius, int32_t colour)
{
    auto* circle = new TDXFCircle;
    circle->layer.assign(layer);
    circle->centre_x = centreX;
    circle->centre_y = centreY;
    circle->radius = radius;
    circle->colour = colour;
    m_circles.Append(circle);
}

void TDXFShapeWriter::SetBounds(double xmin, double ymin, double xmax, double ymax)
{
    // Only WriteViewport reads these; the fixed header's extents do not follow them.
    m_xmin = xmin;
    m_ymin = ymin;
    m_xmax = xmax;
    m_ymax = ymax;
}

void TDXFShapeWriter::Clear()
{
    deleteItems<TDXFPolygon>(m_polygons);
    deleteItems<TDXFCircle>(m_circles);
    deleteItems<TDXFText>(m_texts);
}

void TDXFShapeWriter::WriteViewport(std::string& out) const
{
    // Written where headerAfterHandseed leaves TABLES open; every group is fixed except the
    // target, height and aspect ratio, which come from the bounds.
    group(out, 0, "TABLE");
    group(out, 2, "VPORT");
    group(out, 5, "8");
    group(out, 330, "0");
    group(out, 100, "AcDbSymbolTable");
    group(out, 70, "1");
    group(out, 0, "VPORT");
    group(out, 5, "EA");
    group(out, 330, "8");
    group(out, 100, "AcDbSymbolTableRecord");
    group(out, 100, "AcDbViewportTableRecord");
    group(out, 2, "*Active");
    group(out, 70, "0");
    group(out, 10, "0.0");
    group(out, 20, "0.0");
    group(out, 11, "1.0");
    group(out, 21, "1.0");
    group(out, 12, "0.0");
    group(out, 22, "0.0");
    group(out, 13, "0.0");
    group(out, 23, "0.0");
    group(out, 14, "10.0");
    group(out, 24, "10.0");
    group(out, 15, "10.0");
    group(out, 25, "10.0");
    group(out, 16, "0.0");
    group(out, 26, "0.0");
    group(out, 36, "1.0");
    // The view target sits at the extents' sum over 2.1, a little below and
    // left of the centre; drawings have always opened that way.
    groupNumber(out, 17, (m_xmin + m_xmax) * 0.47619047619047617);
    groupNumber(out, 27, (m_ymin + m_ymax) * 0.47619047619047617);
    group(out, 37, "0.0");
    const double height = m_ymax - m_ymin;
    // For bounds 0,0 to 2800,2070: height 2484, ratio 2800/2070, about 1.352657, and target
    // 1333.333333, 985.714286.
    groupNumber(out, 40, height * 1.2);
    // Without a height (extents never set, or a flat drawing) the ratio
    // would be written as "inf" or "nan", which no reader accepts.
    groupNumber(out, 41, height > 0.0 ? (m_xmax - m_xmin) / height : 1.0);
    group(out, 42, "50.0");
    group(out, 43, "0.0");
    group(out, 44, "0.0");
    group(out, 50, "0.0");
    group(out, 51, "0.0");
    group(out, 71, "0");
    group(out, 72, "1000");
    group(out, 73, "1");
    group(out, 74, "3");
    group(out, 75, "0");
    group(out, 76, "1");
    group(out, 77, "0");
    group(out, 78, "0");
    group(out, 281, "0");
    group(out, 65, "1");
    group(out, 110, "0.0");
    group(out, 120, "0.0");
    group(out, 130, "0.0");
    group(out, 111, "1.0");
    group(out, 121, "0.0");
    group(out, 131, "0.0");
    group(out, 112, "0.0");
    group(out, 122, "1.0");
    group(out, 132, "0.0");
    group(out, 79, "0");
    group(out, 146, "0.0");
    group(out, 1001, "ACAD_NAV_VCDISPLAY");
    group(out, 1070, "3");
    group(out, 0, "ENDTAB");
}

void TDXFShapeWriter::WriteVertex(std::string& out, dxf_info& vertex) const
{
    // An arc angle, if set, overrides the stored bulge: tan of a quarter of it in radians, so 180
    // degrees gives tan(45°) = 1, and reverse flips the sign. Below 1e-6 degrees the stored bulge
    // is written unchanged. It writes the bulge back into the vertex, so the parameter is not
    // const.
    if (std::fabs(vertex.bulge_angle) > 1e-6) {
        vertex.bulge = std::tan(vertex.bulge_angle * 0.25 * std::numbers::pi / 180.0);
        if (vertex.reverse) vertex.bulge = -vertex.bulge;
    }
    groupNumber(out, 10, vertex.x);
    groupNumber(out, 20, vertex.y);
    groupNumber(out, 30, 0.0);
    groupNumber(out, 42, vertex.bulge);
}

void TDXFShapeWriter::WriteSolid(std::string& out, const TDXFPolygon& polygon, uint32_t handle) const
{
    group(out, 0, "SOLID");
    group(out, 5, hexHandle(handle));
    group(out, 100, "AcDbEntity");
    group(out, 8, polygon.layer);
    group(out, 62, polygon.colour);
    group(out, 370, "-1");
    group(out, 6, "BYLAYER");
    group(out, 100, "AcDbTrace");
    // A solid's corners go 1, 2, 4, 3 round its outline: the rectangle's
    // vertices 0, 1, 3, 2.
    static constexpr int kOrder[4] = {0, 1, 3, 2};
    // Only the first four vertices are read; WritePolyline sends only four-vertex polygons here,
    // so none stays null. For a rectangle from AddRectangle, kOrder yields (x1,y1), (x1,y2),
    // (x2,y1), (x2,y2).
    const dxf_info* v[4] = {};
    int n = 0;
    for (TListaNode* node = polygon.head; node && n < 4; node = node->next)
        v[n++] = static_cast<const dxf_info*>(node->data);
    for (int i = 0; i < 4; ++i) {
        const dxf_info* p = v[kOrder[i]];
        groupNumber(out, 10 + i, p->x);
        groupNumber(out, 20 + i, p->y);
        groupNumber(out, 30 + i, 0.0);
    }
}

void TDXFShapeWriter::WritePolyline(std::string& out, TDXFPolygon& polygon, uint32_t handle) const
{
    // Only a filled four-vertex polygon becomes a SOLID; any other shape, filled or not, is
    // written as an outline.
    if (polygon.filled && polygon.count == 4) {
        WriteSolid(out, polygon, handle);
        return;
    }
    group(out, 0, "LWPOLYLINE");
    group(out, 5, hexHandle(handle));
    group(out, 8, polygon.layer);
    group(out, 62, polygon.colour);
    group(out, 370, "-1");
    group(out, 6, "BYLAYER");
    group(out, 100, "AcDbEntity");
    group(out, 100, "AcDbPolyline");
    group(out, 90, polygon.count);
    group(out, 70, polygon.closed ? "1" : "0");
    // Vertices go out in list order; flag 70 "1" joins the last back to the first.
    for (TListaNode* node = polygon.head; node; node = node->next)
        WriteVertex(out, *static_cast<dxf_info*>(node->data));
}

void TDXFShapeWriter::WriteCircle(std::string& out, const TDXFCircle& circle, uint32_t handle) const
{
    group(out, 0, "CIRCLE");
    group(out, 5, hexHandle(handle));
    group(out, 100, "AcDbEntity");
    group(out, 100, "AcDbCircle");
    group(out, 8, circle.layer);
    group(out, 62, circle.colour);
    group(out, 370, "-1");
    group(out, 6, "BYLAYER");
    groupNumber(out, 10, circle.centre_x);
    groupNumber(out, 20, circle.centre_y);
    group(out, 30, "0.0");
    groupNumber(out, 40, circle.radius);
}

void TDXFShapeWriter::WriteText(std::string& out, const TDXFText& text, uint32_t handle) const
{
    group(out, 0, "MTEXT");
    group(out, 5, hexHandle(handle));
    group(out, 100, "AcDbEntity");
    group(out, 100, "AcDbMText");
    group(out, 8, text.layer);
    group(out, 62, text.colour);
    group(out, 370, "-1");
    group(out, 6, "BYLAYER");
    groupNumber(out, 10, text.x);
    groupNumber(out, 20, text.y);
    group(out, 30, "0.0");
    groupNumber(out, 40, text.height);
    groupNumber(out, 41, text.width);
    // Attachment point: middle centre. The sheet plan places every text by
    // its centre (a piece's size in the middle of the piece); 0 is no valid
    // attachment, and readers refuse it or guess.
    group(out, 71, "5");
    group(out, 72, "1"); // left to right
    group(out, 1, text.text);
    groupNumber(out, 50, text.angle);
}

std::string TDXFShapeWriter::ToDxfText()
{
    // Entities are numbered from kFirstEntityHandle in the order polygons, circles, texts, the
    // same order the loops below use.
    const uint32_t entities =
        uint32_t(m_polygons.count) + uint32_t(m_circles.count) + uint32_t(m_texts.count);
    // Every handle must lie below the seed; a very large drawing raises it
    // past its last entity.
    const uint32_t lastHandle = kFirstEntityHandle + entities; // one past the last
    // The seed stays at dxf::kHandseed unless the entities reach it: if lastHandle were 0x1200,
    // the seed would be 0x1200.
    const uint32_t seed = lastHandle > dxf::kHandseed ? lastHandle : dxf::kHandseed;

    std::string out;
    // Only a size guess to limit regrowth: the fixed text plus about 400 bytes per entity.
    out.reserve(40000 + size_t(entities) * 400);
    out += dxf::headerBeforeHandseed();
    out += hexHandle(seed);
    out.push_back('\n');
    out += dxf::headerAfterHandseed();
    WriteViewport(out);
    out += dxf::tablesAndBlocks();
    group(out, 0, "SECTION");
    group(out, 2, "ENTITIES");
    uint32_t handle = kFirstEntityHandle;
    for (TListaNode* node = m_polygons.head; node; node = node->next)
        WritePolyline(out, *static_cast<TDXFPolygon*>(node->data), handle++);
    for (TListaNode* node = m_circles.head; node; node = node->next)
        WriteCircle(out, *static_cast<const TDXFCircle*>(node->data), handle++);
    for (TListaNode* node = m_texts.head; node; node = node->next)
        WriteText(out, *static_cast<const TDXFText*>(node->data), handle++);
    group(out, 0, "ENDSEC");
    out += dxf::objects();

    // The file has always been written through a text stream: every line
    // break reaches the disk as CR LF.
    std::string crlf;
    // Each "\n" gains a "\r" before it; the extra sixth only guesses the number of lines.
    crlf.reserve(out.size() + out.size() / 6);
    for (char c : out) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    return crlf;
}

platform::WriteResult TDXFShapeWriter::SaveToFile(const std::string& utf8Path)
{
    // An empty path writes nothing and returns a default-constructed WriteResult without building
    // the text.
    if (utf8Path.empty()) return platform::WriteResult();
    // The text is built at save time, so it holds every item added and the bounds set before this
    // call.
    return platform::writeFileAtomic(utf8Path, ToDxfText());
}
