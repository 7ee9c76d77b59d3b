// The controls both label dialogs share: building them, the preview, the
// font button, Cancel, and the registry and project-file helpers.

#include "output/print_sticker.h"

#include "model/project_extras.h"
#include "output/label_texts.h"
#include "platform/registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Upper bounds of the sheet up-downs: rows run 1 to 20, columns 1 to 5, row distance 0 to 100 and
// each paper margin 0 to 20. The label margin runs from the minimum the subclass passes up to 10.
constexpr int kMaxRows = 20;
constexpr int kMaxColumns = 5;
constexpr int kMaxDistance = 100;
constexpr int kMaxPaperMargin = 20;
constexpr int kMaxLabelMargin = 10;

// The preview area, in pixels: the paper at the left, one label at the
// right, and the line slots of the label from its top.
const QRect kPaperRect(8, 8, 110, 154);
// The single label sits 18 px right of the paper's right edge, which is 8 + 110 = 118, and its
// bottom edge is at 14 + 136 = 150.
const QRect kLabelRect(136, 14, 250, 136);
// Fixed size of the preview area, large enough for both shapes: the label ends at x = 386 and the
// paper at y = 162.
constexpr int kPreviewWidth = 396;
constexpr int kPreviewHeight = 170;
// A preview line in slot n has its top at the label top + 6 + 21 * n; slot 2, for example, lands
// at 14 + 6 + 42 = 62.
constexpr int kFirstLineOffset = 6;
constexpr int kLineStep = 21;
// Fixed-aligned lines keep this indent from the label's left edge whatever the label margin is.
constexpr int kFixedLineIndent = 4;

// One margin line of the preview, filled dark blue. Auto-fill is needed so the Window colour of
// its palette is painted at all. placeMarginLines later gives it a size and position.
QFrame* marginLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 160));
    line->setPalette(palette);
    return line;
}

// A real value of an older settings file: a number written as text.
double readRealValue(const platform::Registry& registry, const char* name)
{
    // The integer form is tried first. A RegistryError from it means the value was stored as text.
    try {
        return registry.readInteger(name);
    } catch (const platform::RegistryError&) {
    }
    // Only leading spaces are skipped. from_chars stops at the first character that is not part of
    // the number, so trailing text is ignored: " 12.5" gives 12.5. Text with no number at the
    // start, and non-finite results such as "inf", raise a RegistryError.
    const std::string text = registry.readString(name);
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first < last && *first == ' ')
        ++first;
    const auto parsed = std::from_chars(first, last, value);
    if (parsed.ec != std::errc() || !std::isfinite(value))
        throw platform::RegistryError(std::string("not a number: ") + name);
    return value;
}

// Truncates toward zero (7.9 gives 7, -2.5 gives -2). The clamp to ±1e9 keeps the cast to int from
// overflowing on huge values.
int truncatedPosition(double value)
{
    return static_cast<int>(std::clamp(std::trunc(value), -1.0e9, 1.0e9));
}

} // namespace

// The paper is drawn as a white box behind the margin lines.
StickerPaperShape::StickerPaperShape(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

// The frame is painted first and the cell outlines are drawn over it in gray.
void StickerPaperShape::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // cells is an empty std::function until the dialog assigns it, and nothing is drawn then.
    if (!cells)
        return;
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // Cells come in the parent's coordinates, so they are shifted by -pos() into the shape's own
    // coordinates; a cell at (20,30) draws at (12,22). Shrinking each rectangle by one pixel keeps
    // its right and bottom edges inside the cell.
    for (const QRect& cell : cells())
        painter.drawRect(cell.translated(-pos()).adjusted(0, 0, -1, -1));
}

// Builds every control both dialogs share. The subclass then makes its preview lines and line
// boxes and calls finishForm. minLabelMargin and labelMargin are the lower bound and the start
// value of the label margin.
TfPrintStickerBase::TfPrintStickerBase(int minLabelMargin, int labelMargin, QWidget* parent)
    : gui::Form(parent)
{
    // The label font in use until the registry or a project file sets another.
    FontDialog1.setFont(QFont(QStringLiteral("Tahoma"), 8));

    cbPrint2D = new gui::CheckBox(QString(), this);
    cbPrint2D->setChecked(true);
    cbPrint1D = new gui::CheckBox(QString(), this);
    cbPrint1D->setChecked(true);
    l2DPieces = new QLabel(this);
    l1DPieces = new QLabel(this);
    lNr2D = new QLabel(QStringLiteral("0"), this);
    lNr1D = new QLabel(QStringLiteral("0"), this);

    gbWhatToPrint = new QGroupBox(this);
    // The custom message edit starts with the design-time default text.
    eCustomMessage = new gui::Edit(labeltext::designCustomMessage(), gbWhatToPrint);
    eCustomMessage->onChange = [this] { eCustomMessageChange(); };

    bbFont = new gui::Button(QString(), this);
    bbFont->setAutoDefault(false);
    bbFont->onClick = [this] { bbFontClick(); };

    lRows = new QLabel(this);
    udRows = new gui::UpDown(1, kMaxRows, 8, this);
    // The edit name and the up-down name refer to the same object, so code that sets either one
    // sets the same value.
    eRows = udRows;
    lColumns = new QLabel(this);
    udColumns = new gui::UpDown(1, kMaxColumns, 3, this);
    eColumns = udColumns;
    lDistanceBetweenRows = new QLabel(this);
    udDistanceBetweenRows = new gui::UpDown(0, kMaxDistance, 10, this);
    eDistanceBetweenRows = udDistanceBetweenRows;
    lMarginsOfTheLabel = new QLabel(this);
    // Only this range comes from the subclass; the other ranges are the shared constants above.
    udMarginsOfTheLabel = new gui::UpDown(minLabelMargin, kMaxLabelMargin, labelMargin, this);
    eMarginsOfTheLabel = udMarginsOfTheLabel;

    gbStickerMargins = new QGroupBox(this);
    auto* marginLayout = new QGridLayout(gbStickerMargins);
    // The array holds pointers to the member fields, so one loop can create all four label/up-down
    // pairs. Each pair gets the range 0 to kMaxPaperMargin and starts at 0.
    const std::pair<QLabel**, gui::UpDown**> margins[] = {
        {&lTopStickerMargin, &udTop},
        {&lLeftStickerMargin, &udLeft},
        {&lRightStickerMargin, &udRight},
        {&lBottomStickerMargin, &udBottom},
    };
    // row advances only after the up-down is placed, so each label shares its grid row with its
    // up-down, in the order top, left, right, bottom.
    int row = 0;
    for (const auto& [label, upDown] : margins) {
        *label = new QLabel(gbStickerMargins);
        *upDown = new gui::UpDown(0, kMaxPaperMargin, 0, gbStickerMargins);
        marginLayout->addWidget(*label, row, 0);
        marginLayout->addWidget(*upDown, row++, 1);
    }
    eTopStickerMargin = udTop;
    eLeftStickerMargin = udLeft;
    eRightStickerMargin = udRight;
    eBottomStickerMargin = udBottom;

    // The arrows and typing both move the preview at once.
    const auto follow = [](gui::UpDown* upDown, std::function<void(int)> moved) {
        // Both handlers read position() at the time they run. Each lambda holds its own copy of
        // moved.
        upDown->onClick = [upDown, moved] { moved(upDown->position()); };
        upDown->onChange = [upDown, moved] { moved(upDown->position()); };
    };
    follow(udLeft, [this](int p) { udLeftChangingEx(p); });
    follow(udTop, [this](int p) { udTopChangingEx(p); });
    follow(udRight, [this](int p) { udRightChangingEx(p); });
    follow(udBottom, [this](int p) { udBottomChangingEx(p); });
    follow(udMarginsOfTheLabel, [this](int p) { udMarginsOfTheLabelChangingEx(p); });
    // A change of rows or columns only needs a repaint, because the paper asks previewLabelCells
    // for the cells on every paint.
    follow(udRows, [this](int) { sPaper->update(); });
    follow(udColumns, [this](int) { sPaper->update(); });

    gbPreview = new QGroupBox(this);
    pPreview = new QWidget(gbPreview);
    // The fixed size keeps the absolute rectangles above valid. The children of pPreview are
    // placed by setGeometry and move, not by a layout.
    pPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    auto* previewLayout = new QVBoxLayout(gbPreview);
    previewLayout->addWidget(pPreview);
    sPaper = new StickerPaperShape(pPreview);
    sPaper->setGeometry(kPaperRect);
    // The paper recomputes its cells from the dialog each time it paints.
    sPaper->cells = [this] { return previewLabelCells(); };
    // The four margin lines get no geometry here. placeMarginLines sizes and places them, from
    // finishForm and from FormShow.
    sLeft = marginLine(pPreview);
    sTop = marginLine(pPreview);
    sRight = marginLine(pPreview);
    sBottom = marginLine(pPreview);
    // The label outline. The preview text labels made later in makePreviewLine are its siblings
    // and are raised above it.
    sLabel = new QFrame(pPreview);
    sLabel->setFrameShape(QFrame::Box);
    sLabel->setGeometry(kLabelRect);
    sLabel->setAutoFillBackground(true);
    QPalette labelPalette = sLabel->palette();
    labelPalette.setColor(QPalette::Window, Qt::white);
    sLabel->setPalette(labelPalette);

    // Print closes the dialog with the Ok result and is the default button. Cancel has the Cancel
    // result and first runs bbCancelClick.
    btnPrint = new gui::Button(QString(), gui::ModalResult::Ok, this);
    btnPrint->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);

    // FormShow runs on every showing, so the Cancel snapshot is retaken each time.
    onShow = [this] { FormShow(); };
}

// Records the line's slot and alignment so placePreviewTexts can position it. The returned label
// is what the subclass passes on to makeLineBox.
QLabel* TfPrintStickerBase::makePreviewLine(const QString& text, int slot, PreviewAlign align)
{
    auto* line = new QLabel(text, pPreview);
    line->adjustSize();
    m_previewLines.push_back({line, slot, align});
    return line;
}

// The box starts checked. A click shows or hides its preview line. Boxes are kept in creation
// order, which is also their order in the Cancel snapshot.
gui::CheckBox* TfPrintStickerBase::makeLineBox(const QString& caption, QLabel* previewLine)
{
    auto* box = new gui::CheckBox(caption, gbWhatToPrint);
    box->setChecked(true);
    box->onClick = [box, previewLine] { previewLine->setVisible(box->isChecked()); };
    m_lineBoxes.emplace_back(box, previewLine);
    return box;
}

// Precondition: cbCustomMessage must already be set by the subclass. Without it, no box matches
// and eCustomMessage never enters the layout.
void TfPrintStickerBase::finishForm(const std::vector<gui::CheckBox*>& lineBoxes)
{
    auto* lines = new QVBoxLayout(gbWhatToPrint);
    for (gui::CheckBox* box : lineBoxes) {
        if (box != cbCustomMessage) {
            lines->addWidget(box);
            continue;
        }
        auto* custom = new QHBoxLayout;
        custom->addWidget(box);
        // The stretch factor 1 lets the edit take the spare width of its row.
        custom->addWidget(eCustomMessage, 1);
        lines->addLayout(custom);
    }

    // Rows of the grid: the 2D label, count and Print box, then the same three for 1D.
    auto* counts = new QGridLayout;
    counts->addWidget(l2DPieces, 0, 0);
    counts->addWidget(lNr2D, 0, 1);
    counts->addWidget(cbPrint2D, 0, 2);
    counts->addWidget(l1DPieces, 1, 0);
    counts->addWidget(lNr1D, 1, 1);
    counts->addWidget(cbPrint1D, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(gbWhatToPrint);
    left->addLayout(counts);
    left->addWidget(bbFont);
    left->addStretch();

    auto* sheet = new QGridLayout;
    sheet->addWidget(lRows, 0, 0);
    sheet->addWidget(udRows, 0, 1);
    sheet->addWidget(lColumns, 1, 0);
    sheet->addWidget(udColumns, 1, 1);
    sheet->addWidget(lDistanceBetweenRows, 2, 0);
    sheet->addWidget(udDistanceBetweenRows, 2, 1);
    sheet->addWidget(lMarginsOfTheLabel, 3, 0);
    sheet->addWidget(udMarginsOfTheLabel, 3, 1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(sheet);
    middle->addWidget(gbStickerMargins);
    middle->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(gbPreview);
    layout->addLayout(buttons);

    // Positions the preview from the up-downs' start values, now that every control exists.
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

// The order is cbPrint2D, cbPrint1D, then the line boxes as created. FormShow and bbCancelClick
// both use this order, so snapshot index i always refers to the same box.
std::vector<gui::CheckBox*> TfPrintStickerBase::snapshotBoxes() const
{
    std::vector<gui::CheckBox*> boxes{cbPrint2D, cbPrint1D};
    for (const auto& [box, line] : m_lineBoxes)
        boxes.push_back(box);
    return boxes;
}

void TfPrintStickerBase::showFontOnButton(bool withDots)
{
    // The button shows the caption in the chosen font itself.
    const QFont& font = FontDialog1.font();
    bbFont->setFont(font);
    QString caption = font.family() + QStringLiteral(", ") + QString::number(font.pointSize());
    if (withDots)
        caption += QStringLiteral(" ...");
    bbFont->setText(caption);
}

void TfPrintStickerBase::FormShow()
{
    // Clearing before refilling keeps the snapshot the same length as snapshotBoxes() at show
    // time.
    m_snapshot.boxes.clear();
    for (gui::CheckBox* box : snapshotBoxes())
        m_snapshot.boxes.push_back(box->isChecked());
    m_snapshot.rows = udRows->position();
    m_snapshot.columns = udColumns->position();
    m_snapshot.top = udTop->position();
    m_snapshot.left = udLeft->position();
    m_snapshot.right = udRight->position();
    m_snapshot.bottom = udBottom->position();
    m_snapshot.distance = udDistanceBetweenRows->position();
    m_snapshot.labelMargin = udMarginsOfTheLabel->position();
    // The font is kept separately so Cancel can restore it.
    m_font = FontDialog1.font();

    adjustSize();
    // Values may have been set from the registry or a project file since the last showing, so the
    // caption and the preview are refreshed.
    showFontOnButton(true);
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

void TfPrintStickerBase::bbCancelClick()
{
    // Nothing to put back before the dialog was first shown.
    if (m_snapshot.boxes.empty())
        return;
    // The loop is bounded by both sizes, so a length mismatch can't index past either vector.
    const std::vector<gui::CheckBox*> boxes = snapshotBoxes();
    for (size_t i = 0; i < boxes.size() && i < m_snapshot.boxes.size(); ++i)
        boxes[i]->setChecked(m_snapshot.boxes[i]);
    udRows->setPosition(m_snapshot.rows);
    udColumns->setPosition(m_snapshot.columns);
    udTop->setPosition(m_snapshot.top);
    udLeft->setPosition(m_snapshot.left);
    udRight->setPosition(m_snapshot.right);
    udBottom->setPosition(m_snapshot.bottom);
    udDistanceBetweenRows->setPosition(m_snapshot.distance);
    udMarginsOfTheLabel->setPosition(m_snapshot.labelMargin);
    FontDialog1.setFont(m_font);
    // Re-places the preview so it matches the restored values.
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}

void TfPrintStickerBase::bbFontClick()
{
    // execute() returns false when the user closes the font dialog without choosing, and the
    // caption then stays as it was.
    if (!FontDialog1.execute())
        return;
    showFontOnButton(false);
}

void TfPrintStickerBase::eCustomMessageChange()
{
    // The custom message preview line exists only if the subclass made one.
    if (!lPreviewCustomMessage)
        return;
    lPreviewCustomMessage->setText(eCustomMessage->text());
    // Resizing the label keeps it exactly as wide as its new text.
    lPreviewCustomMessage->adjustSize();
}

namespace {

// A margin step is half a percent of the paper (or the label), measured as
// ComputeLabelGeometry measures it for the printout, so that the preview
// shows the margins that print.
int halfPercent(int size, int steps)
{
    // The 64-bit product avoids overflow, and integer division truncates. With a width of 110, 20
    // steps give 2200 / 200 = 11, and 3 steps give 330 / 200 = 1.
    return static_cast<int>(static_cast<qint64>(size) * steps / 200);
}

} // namespace

// A right line is measured from left + width, one past the last paper pixel. With the paper at
// 8..117, a right margin of 20 puts the line at 118 - 11 = 107, and a left margin of 20 puts it at
// 8 + 11 = 19.
int TfPrintStickerBase::marginLineX(int position, bool right) const
{
    const QRect paper = sPaper->geometry();
    if (right)
        return paper.left() + paper.width() - halfPercent(paper.width(), position);
    return paper.left() + halfPercent(paper.width(), position);
}

// The same vertical rule with a height of 154: a top margin of 10 puts the line at 8 + 7 = 15, and
// a bottom margin of 10 puts it at 162 - 7 = 155.
int TfPrintStickerBase::marginLineY(int position, bool bottom) const
{
    const QRect paper = sPaper->geometry();
    if (bottom)
        return paper.top() + paper.height() - halfPercent(paper.height(), position);
    return paper.top() + halfPercent(paper.height(), position);
}

void TfPrintStickerBase::placeMarginLines()
{
    const QRect paper = sPaper->geometry();
    // Each line is one pixel thick and spans the whole paper. The repaint afterwards redraws the
    // cells between the new lines.
    sLeft->setGeometry(marginLineX(udLeft->position(), false), paper.top(), 1, paper.height());
    sRight->setGeometry(marginLineX(udRight->position(), true), paper.top(), 1, paper.height());
    sTop->setGeometry(paper.left(), marginLineY(udTop->position(), false), paper.width(), 1);
    sBottom->setGeometry(paper.left(), marginLineY(udBottom->position(), true), paper.width(), 1);
    sPaper->update();
}

void TfPrintStickerBase::placePreviewTexts(int m)
{
    const QRect label = sLabel->geometry();
    for (const PreviewLine& line : m_previewLines) {
        // The size is refreshed first, because right alignment uses the label's current width.
        line.label->adjustSize();
        int x = label.left() + kFixedLineIndent;
        // The label margin steps by half a percent of the label, as it prints.
        if (line.align == PreviewAlign::Left)
            x = label.left() + halfPercent(label.width(), m);
        else if (line.align == PreviewAlign::Right)
            x = label.left() + label.width() - line.label->width() - halfPercent(label.width(), m);
        // The vertical place depends only on the slot: slot 3 goes to 14 + 6 + 63 = 83.
        line.label->move(x, label.top() + kFirstLineOffset + line.slot * kLineStep);
        // Keeps the text drawn above the label frame.
        line.label->raise();
    }
}

// Only moves the line, because placeMarginLines already gave it its length. An up-down that isn't
// a margin control moves nothing but still repaints.
void TfPrintStickerBase::previewMarginChanged(gui::UpDown* upDown, int newValue)
{
    const QRect paper = sPaper->geometry();
    if (upDown == udLeft)
        sLeft->move(marginLineX(newValue, false), paper.top());
    else if (upDown == udRight)
        sRight->move(marginLineX(newValue, true), paper.top());
    else if (upDown == udTop)
        sTop->move(paper.left(), marginLineY(newValue, false));
    else if (upDown == udBottom)
        sBottom->move(paper.left(), marginLineY(newValue, true));
    sPaper->update();
}

void TfPrintStickerBase::udLeftChangingEx(int newValue)
{
    previewMarginChanged(udLeft, newValue);
}

void TfPrintStickerBase::udTopChangingEx(int newValue)
{
    previewMarginChanged(udTop, newValue);
}

void TfPrintStickerBase::udRightChangingEx(int newValue)
{
    previewMarginChanged(udRight, newValue);
}

void TfPrintStickerBase::udBottomChangingEx(int newValue)
{
    previewMarginChanged(udBottom, newValue);
}

void TfPrintStickerBase::udMarginsOfTheLabelChangingEx(int newValue)
{
    // The proposed value is used, not position(), so the preview follows the value the handler was
    // given.
    placePreviewTexts(newValue);
}

// Cells are derived from where the margin lines are drawn, not from the up-downs, so they match
// the preview. The row distance is not applied here.
std::vector<QRect> TfPrintStickerBase::previewLabelCells() const
{
    const int left = sLeft->x();
    const int right = sRight->x();
    const int top = sTop->y();
    const int bottom = sBottom->y();
    const int rows = udRows->position();
    const int columns = udColumns->position();
    std::vector<QRect> cells;
    if (rows < 1 || columns < 1)
        return cells;
    // Integer division drops the remainder at the right and the bottom. Lines at 19 and 107 with 3
    // columns give cells 88 / 3 = 29 wide, with 1 px unused. Margins that meet or cross give no
    // cells at all.
    const int cellWidth = (right - left) / columns;
    const int cellHeight = (bottom - top) / rows;
    if (cellWidth <= 0 || cellHeight <= 0)
        return cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.emplace_back(left + c * cellWidth, top + r * cellHeight, cellWidth, cellHeight);
    return cells;
}

// Read fresh from the controls on every call, so the printout gets whatever is shown at that
// moment.
output::LabelSheetSettings TfPrintStickerBase::sheetSettings() const
{
    output::LabelSheetSettings s;
    s.rows = udRows->position();
    s.columns = udColumns->position();
    s.distanceBetweenRows = udDistanceBetweenRows->position();
    s.topMargin = udTop->position();
    s.leftMargin = udLeft->position();
    s.rightMargin = udRight->position();
    s.bottomMargin = udBottom->position();
    s.labelMargin = udMarginsOfTheLabel->position();
    s.font = FontDialog1.font();
    return s;
}

// The bottom value must exist, and its stored type decides how all four are read: as integers, or
// as numbers written as text and then truncated. Values are set in the order bottom, top, left,
// right. If a later read throws, the earlier up-downs keep their new positions.
void TfPrintStickerBase::readStickerMargins(const platform::Registry& registry, const char* bottom, const char* top,
                                            const char* left, const char* right)
{
    if (!registry.valueExists(bottom))
        throw platform::RegistryError(std::string("missing value: ") + bottom);
    // A probe read only: its result is thrown away, and only whether it throws matters.
    bool integers = true;
    try {
        (void)registry.readInteger(bottom);
    } catch (const platform::RegistryError&) {
        integers = false;
    }
    const std::pair<gui::UpDown*, const char*> values[] = {{udBottom, bottom}, {udTop, top}, {udLeft, left},
                                                           {udRight, right}};
    for (const auto& [upDown, name] : values)
        upDown->setPosition(integers ? registry.readInteger(name) : truncatedPosition(readRealValue(registry, name)));
}

void TfPrintStickerBase::readStickerFont(const platform::Registry& registry, const char* size, const char* name,
                                         const char* bold, const char* italic)
{
    // A fresh font: what is not stored keeps a new font's property.
    QFont font;
    // A size that is not positive is ignored, so the new font's default size stays.
    if (registry.valueExists(size)) {
        const int32_t points = registry.readInteger(size);
        if (points > 0)
            font.setPointSize(points);
    }
    if (registry.valueExists(name)) {
        const QString family = QString::fromStdString(registry.readString(name));
        if (!family.isEmpty())
            font.setFamily(family);
    }
    // A stored false leaves the fresh font's default in place rather than switching the style off.
    if (registry.valueExists(bold) && registry.readBool(bold))
        font.setBold(true);
    if (registry.valueExists(italic) && registry.readBool(italic))
        font.setItalic(true);
    FontDialog1.setFont(font);
}

// All four values are written every time, so a save leaves a complete font in the registry.
void TfPrintStickerBase::writeStickerFont(platform::Registry& registry, const char* size, const char* name,
                                          const char* bold, const char* italic) const
{
    const QFont& font = FontDialog1.font();
    registry.writeInteger(size, font.pointSize());
    registry.writeString(name, font.family().toStdString());
    registry.writeBool(bold, font.bold());
    registry.writeBool(italic, font.italic());
}

// Booleans are stored as 1 and 0. Precondition: the subclass must have created the four line
// boxes, because they are dereferenced without a check.
void TfPrintStickerBase::readSharedLabelOptions(adhesive_label& r) const
{
    r.print_1d = cbPrint1D->isChecked() ? 1 : 0;
    r.print_2d = cbPrint2D->isChecked() ? 1 : 0;
    const QFont& font = FontDialog1.font();
    r.font_size = font.pointSize();
    r.font_name = my_w_string(font.family().toStdU16String());
    r.font_bold = font.bold() ? 1 : 0;
    r.font_italic = font.italic() ? 1 : 0;
    r.num_rows = udRows->position();
    r.num_cols = udColumns->position();
    r.distance_between_rows = udDistanceBetweenRows->position();
    r.paper_top_margin_percent = udTop->position();
    r.paper_left_margin_percent = udLeft->position();
    r.paper_bottom_margin_percent = udBottom->position();
    r.paper_right_margin_percent = udRight->position();
    r.label_margin_percent = udMarginsOfTheLabel->position();
    r.show_company = cbCompanyName->isChecked() ? 1 : 0;
    r.show_size = cbPieceSize->isChecked() ? 1 : 0;
    r.show_material = cbMaterial->isChecked() ? 1 : 0;
    r.show_custom_text1 = cbCustomMessage->isChecked() ? 1 : 0;
    // Whitespace is trimmed from both ends of the custom text before it is stored.
    r.text1 = my_w_string(eCustomMessage->text().trimmed().toStdU16String());
}

// Any nonzero flag checks its box.
void TfPrintStickerBase::writeSharedLabelOptions(const adhesive_label& r)
{
    cbPrint1D->setChecked(r.print_1d != 0);
    cbPrint2D->setChecked(r.print_2d != 0);
    // Bold and italic are added when set, never taken away.
    QFont font = FontDialog1.font();
    // The font starts from the current one, so a size of zero or an empty name keeps the current
    // size or family.
    if (r.font_size > 0)
        font.setPointSize(r.font_size);
    if (!r.font_name.empty())
        font.setFamily(QString::fromStdU16String(r.font_name.text));
    if (r.font_bold)
        font.setBold(true);
    if (r.font_italic)
        font.setItalic(true);
    FontDialog1.setFont(font);
    // Values outside a control's range come to its nearer end.
    udRows->setPosition(r.num_rows);
    udColumns->setPosition(r.num_cols);
    udDistanceBetweenRows->setPosition(r.distance_between_rows);
    udTop->setPosition(r.paper_top_margin_percent);
    udLeft->setPosition(r.paper_left_margin_percent);
    udBottom->setPosition(r.paper_bottom_margin_percent);
    udRight->setPosition(r.paper_right_margin_percent);
    udMarginsOfTheLabel->setPosition(r.label_margin_percent);
    cbCompanyName->setChecked(r.show_company != 0);
    cbPieceSize->setChecked(r.show_size != 0);
    cbMaterial->setChecked(r.show_material != 0);
    cbCustomMessage->setChecked(r.show_custom_text1 != 0);
    // The stored text is shown as it is, with no trimming.
    eCustomMessage->setText(QString::fromStdU16String(r.text1.text));
    // Re-places the preview so it shows the loaded values.
    placeMarginLines();
    placePreviewTexts(udMarginsOfTheLabel->position());
}
