#include "output/import_data.h"

#include "languages/own_text.h"
#include "languages/slot_qstring.h"
#include "output/import_records.h"
#include "output/import_validation.h"
#include "output/print_options.h"
#include "platform/registry.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <vector>

TfImportData* fImportData = nullptr;

namespace {

constexpr int kDesignColumns = 19;
constexpr int kMinColumnWidth = 10;
constexpr int kMaxStoredWidth = 65535;
const char* const kWidthValue = "ImportDemandColsWidth";

// The default fraction setting, 1/16, until the main window hands in its own.
constexpr int32_t kDefaultDenominator = 16;

QString fileNameOf(const std::u16string& path)
{
    const size_t slash = path.find_last_of(u"/\\");
    return QString::fromStdU16String(slash == std::u16string::npos ? path : path.substr(slash + 1));
}

} // namespace

TfImportData::TfImportData(QWidget* parent, class project& settings)
    : gui::Form(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("fImportData"));

    pgData = new gui::DataGrid(this);
    pgData->setColCount(kDesignColumns);
    pgData->setRowCount(1);
    pgData->setFixedRows(1);
    pgData->setFixedCols(1);
    pgData->setDefaultColWidth(64);
    pgData->setDefaultRowHeight(20);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(17);
    pgData->setFont(font);
    pgData->setColSizing(true);
    pgData->setEditingEnabled(true);
    pgData->setTabBetweenCells(true);
    // One line per cell: rows keep their height, and a wrapped text would
    // hide its second line.
    pgData->setWordWrap(false);
    pgData->setColCheckBoxes(0, true, Qt::AlignLeft | Qt::AlignVCenter);
    pgData->onCheckBoxChanged = [this](gui::DataGrid&, int col, int row, bool checked) {
        if (col == 0)
            pgDataCheckBoxChanged(row, checked);
    };
    cbColumnsName = new gui::ComboBox(pgData->viewport());
    cbColumnsName->setEditable(false);
    cbColumnsName->hide();
    // The header cells are edited with the list of field names; the grid
    // itself edits data cells only, so their clicks are taken here. The
    // filters go in once the list exists: the viewport's events reach
    // eventFilter, which compares against it, from the first one on.
    pgData->viewport()->installEventFilter(this);
    cbColumnsName->installEventFilter(this);
    connect(cbColumnsName, &QComboBox::activated, this, [this](int index) {
        const int col = m_headerColumn;
        m_headerColumn = -1;
        cbColumnsName->hide();
        if (col >= 0 && index >= 0)
            pgDataGetEditControlResult(col, 0, cbColumnsName->itemText(index));
    });

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(41);
    // OK reads the same in every language; Cancel takes the language's word
    // each time the dialog opens (see FormShow).
    bbOk = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, Panel1);
    bbOk->setDefault(true);
    bbOk->onClick = [this] { bbOkClick(); };
    bbCancel = new gui::Button(QStringLiteral("Cancel"), gui::ModalResult::Cancel, Panel1);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);
    // Return presses OK wherever the keyboard is, the table included: the
    // table opens a cell for typing on F2 or a typed character, and a cell
    // being typed in keeps Return for itself.
    pgData->onKeyDown = [this](gui::DataGrid&, int& key, Qt::KeyboardModifiers modifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(modifiers & ~Qt::KeypadModifier)) {
            key = 0;
            bbOk->click();
        }
    };
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pgData, 1);
    layout->addWidget(Panel1);
    resize(800, 500);

    onShow = [this] { FormShow(); };
    onClose = [this](gui::CloseAction& action) { FormClose(action); };
    LoadFromRegistry(output::kRegistryKey);
}

TfImportData::~TfImportData()
{
    FormDestroy();
}

void TfImportData::FormDestroy()
{
    SaveToRegistry(output::kRegistryKey);
}

int32_t TfImportData::fractionDenominator() const
{
    const int32_t n = FractionDenominator ? FractionDenominator() : kDefaultDenominator;
    // Only the settings' choices, 1/2 to 1/32, are rounded to.
    return n >= 2 && n <= 32 ? n : kDefaultDenominator;
}

bool TfImportData::ImportTable(ExchangeTableImport& request)
{
    const bool demand = request.kind == ExchangeTableImport::Kind::Demand;
    DemandMode = demand;
    loadPreview(request.table);

    cbColumnsName->clear();
    cbColumnsName->addItems(importFieldChoices(kind(), request.grainMode));
    pgData->setCellText(0, 0, QStringLiteral("#"));
    // A file this program wrote is shown with its own columns, whatever
    // mapping the last import of another file left: that mapping would put
    // its fields into the wrong places.
    int firstRecordRow = 1;
    const std::vector<int32_t> ownLayout =
        ExchangeLayoutCodes(request.table, request.kind, request.grainMode, &firstRecordRow);
    m_titleRows = ownLayout.empty() ? 0 : firstRecordRow - 1;
    m_modeFlagColumn = 0;
    if (demand && !ownLayout.empty() && m_titleRows == 0)
        for (size_t col = 1; col < ownLayout.size() && m_modeFlagColumn == 0; ++col)
            if (ownLayout[col] == importCodeForMode(ImportKind::Demand, 5, request.grainMode))
                m_modeFlagColumn = static_cast<int>(col);
    uncheckTitleRows();
    // A file's own titles say what its columns hold (the grains of a demand
    // saved in grain mode stay grains in a reader without it).
    if (!ownLayout.empty())
        presetHeader(ownLayout.data(), static_cast<int32_t>(ownLayout.size()), request.grainMode, false);
    else if (demand)
        presetHeader(m_settings.import_parts_order, m_settings.import_parts_order_count, request.grainMode);
    else
        presetHeader(m_settings.import_stock_order, m_settings.import_stock_order_count, request.grainMode);
    setWindowTitle(lt(txtImportTheData) + QStringLiteral(" - ") + fileNameOf(request.path));

    if (showModal() != gui::ModalResult::Ok)
        return false;
    request.programLayout = !ownLayout.empty() && headerCodes() == ownLayout;
    // Nothing in the file said what its flag column holds: the load says
    // what it was read as.
    request.untitledFlagColumn = 0;
    if (demand && m_modeFlagColumn > 0 && m_modeFlagColumn < pgData->colCount()) {
        const ImportField* field = importFieldOfHeader(kind(), pgData->cellText(m_modeFlagColumn, 0));
        if (field && (field->mapEntry == dfRotation || field->mapEntry == dfGrain))
            request.untitledFlagColumn = m_modeFlagColumn;
    }
    // A file of ours whose title says its flag column holds the flag the
    // mode hides has none of the mode's: the load says its pieces take that
    // flag's default.
    request.shownFlagMissing = false;
    if (demand && request.programLayout && m_titleRows > 0) {
        bool shown = false, hidden = false;
        for (int col = pgData->fixedCols(); col < pgData->colCount(); ++col)
            if (const ImportField* field = importFieldOfHeader(kind(), pgData->cellText(col, 0))) {
                shown = shown || field->mapEntry == (request.grainMode ? dfGrain : dfRotation);
                hidden = hidden || field->mapEntry == (request.grainMode ? dfRotation : dfGrain);
            }
        request.shownFlagMissing = hidden && !shown;
    }
    if (!request.programLayout) {
        takeMapping();
        return buildRecords(request);
    }
    // The program's own layout confirmed as shown: the records are made by
    // it, and the mapping the person keeps for their other files stays.
    const MappingState kept = mappingState();
    takeMapping();
    const bool built = buildRecords(request);
    restoreMapping(kept);
    return built;
}

std::vector<int32_t> TfImportData::headerCodes() const
{
    std::vector<int32_t> codes(static_cast<size_t>(pgData->colCount()), 0);
    for (int col = pgData->fixedCols(); col < pgData->colCount(); ++col)
        if (const ImportField* field = importFieldOfHeader(kind(), pgData->cellText(col, 0)))
            codes[static_cast<size_t>(col)] = field->code;
    return codes;
}

TfImportData::MappingState TfImportData::mappingState() const
{
    MappingState state;
    const int32_t* map = DemandMode ? m_settings.DemandImportColumns : m_settings.StockImportColumns;
    state.map.assign(map, map + importMapSize(kind()));
    const int32_t* order = DemandMode ? m_settings.import_parts_order : m_settings.import_stock_order;
    const int32_t count = DemandMode ? m_settings.import_parts_order_count : m_settings.import_stock_order_count;
    if (order && count > 0)
        state.order.assign(order, order + count);
    return state;
}

void TfImportData::restoreMapping(const MappingState& state)
{
    int32_t* map = DemandMode ? m_settings.DemandImportColumns : m_settings.StockImportColumns;
    std::copy(state.map.begin(), state.map.end(), map);
    if (DemandMode)
        m_settings.set_import_parts_order(state.order.data(), static_cast<int32_t>(state.order.size()));
    else
        m_settings.set_import_stock_order(state.order.data(), static_cast<int32_t>(state.order.size()));
}

void TfImportData::loadPreview(const platform::SpreadsheetTable& table)
{
    pgData->cancelEdit();
    // Every data row goes; the columns take the table's count, keeping the
    // widths of those that stay.
    pgData->setRowCount(1);
    pgData->setColCount(std::max(table.columnCount(), 1));
    pgData->setRowCount(std::max(table.rowCount(), 1));
    for (int row = 1; row < table.rowCount(); ++row) {
        for (int col = 0; col < table.columnCount(); ++col) {
            const platform::SpreadsheetCell& cell = table.cell(row, col);
            if (cell.kind == platform::SpreadsheetCell::Kind::Number)
                pgData->setCellInt(col, row, static_cast<qint64>(cell.number));
            else if (cell.kind == platform::SpreadsheetCell::Kind::Text)
                pgData->setCellText(col, row, QString::fromStdU16String(cell.text));
        }
    }
}

void TfImportData::presetHeader(const int32_t* codes, int32_t count, bool grainMode, bool forMode)
{
    // The stored order is translated to the mode's fields: a Rotation kept
    // from an import without grains heads the Grain column in grain mode,
    // and the other way round. Where the order names both, the one of the
    // mode keeps its column and the other's column gets no field, so that
    // no field heads two columns.
    const auto stored = [&](int col) { return col < count && codes ? codes[col] : 0; };
    const int32_t native = importCodeForMode(kind(), 5, grainMode); // the demand's Rotation or Grain
    bool nativeStored = false;
    for (int col = 1; col < pgData->colCount(); ++col)
        nativeStored = nativeStored || stored(col) == native;
    for (int col = 1; col < pgData->colCount(); ++col) {
        int32_t code = stored(col);
        const int32_t translated = forMode ? importCodeForMode(kind(), code, grainMode) : code;
        if (translated != code) {
            code = nativeStored ? 0 : translated;
            if (code != 0)
                m_modeFlagColumn = col;
        }
        // A column whose stored code names no field gets an empty header
        // too: a header chosen in an earlier, cancelled import must not
        // carry over into this one.
        pgData->setCellText(col, 0, importFieldCaption(kind(), code));
    }
}

void TfImportData::FormShow()
{
    bbCancel->setText(lt(ownTxtCancel));
    // Each file opens at its first column, not where the last one was left.
    pgData->horizontalScrollBar()->setValue(0);
    pgData->verticalScrollBar()->setValue(0);
    m_headerColumn = -1;
    cbColumnsName->hide();
    for (int col = 0; col < pgData->colCount(); ++col)
        pgData->setColMinWidth(col, kMinColumnWidth);

    // The window system's drop-down arrow in every header cell: the cell is
    // a list.
    QPixmap arrow(12, 12);
    arrow.fill(Qt::transparent);
    {
        QPainter painter(&arrow);
        QStyleOption option;
        option.initFrom(this);
        option.rect = arrow.rect();
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
    }
    for (int col = 1; col < pgData->colCount(); ++col)
        pgData->setCellPicture(col, 0, arrow, Qt::AlignRight | Qt::AlignVCenter);

    pgData->setColChecked(0, true);
    uncheckTitleRows();
}

void TfImportData::uncheckTitleRows()
{
    for (int row = 1; row <= m_titleRows && row < pgData->rowCount(); ++row) {
        pgData->setChecked(0, row, false);
        colourRow(row, false);
    }
}

void TfImportData::pgDataGetEditControl(int col, int row)
{
    if (row != 0 || col < pgData->fixedCols() || col >= pgData->colCount())
        return;
    m_headerColumn = col;
    cbColumnsName->setGeometry(pgData->cellRect(col, 0));
    cbColumnsName->setCurrentIndex(cbColumnsName->findText(pgData->cellText(col, 0), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    cbColumnsName->show();
    cbColumnsName->raise();
    cbColumnsName->setFocus();
    if (cbColumnsName->isVisible())
        cbColumnsName->showPopup();
}

void TfImportData::pgDataGetEditControlResult(int col, int row, const QString& text)
{
    if (row != 0 || col < pgData->fixedCols() || col >= pgData->colCount())
        return;
    const QString previous = pgData->cellText(col, 0);
    // A field the person picks for a column is theirs, the flag column's
    // reading too: no word about it is needed after the import.
    if (col == m_modeFlagColumn || text == pgData->cellText(m_modeFlagColumn, 0))
        m_modeFlagColumn = 0;
    if (!text.isEmpty() && text != previous) {
        // The field moves here; the column that held it takes this one's, so
        // that no field is held by two columns.
        for (int other = 0; other < pgData->colCount(); ++other) {
            if (other != col && pgData->cellText(other, 0) == text) {
                pgData->setCellText(other, 0, previous);
                break;
            }
        }
    }
    pgData->setCellText(col, 0, text);
}

void TfImportData::pgDataCheckBoxChanged(int row, bool checked)
{
    colourRow(row, checked);
}

void TfImportData::colourRow(int row, bool checked)
{
    if (!pgData->isDataRow(row))
        return;
    const QColor colour = checked ? QColor(Qt::black) : QColor(Qt::red);
    for (int col = pgData->fixedCols(); col < pgData->colCount(); ++col)
        if (pgData->cellFontColor(col, row) != colour)
            pgData->setCellFontColor(col, row, colour);
}

void TfImportData::bbOkClick()
{
    cbColumnsName->hide();
    m_headerColumn = -1;
    // A cell still being typed in is part of what the person confirms; an
    // edit the grid refuses keeps the dialog open with it.
    if (!pgData->commitEdit()) {
        CloseAllowed = false;
        return;
    }
    CloseAllowed = DemandMode ? ValidateImportedDemand(*this) : ValidateImportedStock(*this);
}

void TfImportData::bbCancelClick()
{
    cbColumnsName->hide();
    m_headerColumn = -1;
    pgData->cancelEdit();
    CloseAllowed = true;
}

void TfImportData::FormClose(gui::CloseAction& action)
{
    action = CloseAllowed ? gui::CloseAction::Hide : gui::CloseAction::None;
}

void TfImportData::takeMapping()
{
    const ImportKind k = kind();
    int32_t* map = DemandMode ? m_settings.DemandImportColumns : m_settings.StockImportColumns;
    for (int32_t i = 0; i < importMapSize(k); ++i) {
        if (k == ImportKind::Stock && i == kStockDefectsEntry)
            continue;
        map[i] = i == kImportCheckEntry ? 0 : -1;
    }
    std::vector<int32_t> codes(static_cast<size_t>(pgData->colCount()), 0);
    for (int col = pgData->fixedCols(); col < pgData->colCount(); ++col) {
        // A later column with the same caption takes the field.
        if (const ImportField* field = importFieldOfHeader(k, pgData->cellText(col, 0))) {
            codes[static_cast<size_t>(col)] = field->code;
            map[field->mapEntry] = col;
        }
    }
    if (DemandMode)
        m_settings.set_import_parts_order(codes.data(), static_cast<int32_t>(codes.size()));
    else
        m_settings.set_import_stock_order(codes.data(), static_cast<int32_t>(codes.size()));
}

bool TfImportData::buildRecords(ExchangeTableImport& request)
{
    std::string error;
    const bool built = DemandMode
        ? request.parts && PartsFromImportPreview(*request.parts, *pgData, m_settings.DemandImportColumns,
                                                  m_settings.edge_band_catalog, error)
        : request.stock && StockFromImportPreview(*request.stock, *pgData, m_settings.StockImportColumns, error);
    if (!built && !error.empty())
        gui::Interaction::error(lt(ownTxtImportRowsNotRecords).arg(QString::fromStdU16String(request.path)) +
                                QLatin1Char('\n') + QString::fromStdString(error));
    return built;
}

bool TfImportData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pgData->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const gui::GridCoord hit = pgData->cellAt(pos);
        if (mouse->button() == Qt::LeftButton && hit.row == 0 && hit.col >= pgData->fixedCols()) {
            // Near a border the press sizes the column, as the grid does it.
            const QRect cell = pgData->cellRect(hit.col, 0);
            if (std::abs(pos.x() - cell.left()) <= 3 || std::abs(pos.x() - (cell.right() + 1)) <= 3)
                return false;
            pgDataGetEditControl(hit.col, 0);
            return true;
        }
    }
    if (watched == cbColumnsName && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !cbColumnsName->view()->isVisible()) {
        m_headerColumn = -1;
        cbColumnsName->hide();
    }
    return gui::Form::eventFilter(watched, event);
}

void TfImportData::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    try {
        for (int col = 0; col < pgData->colCount(); ++col) {
            const std::string name = kWidthValue + std::to_string(col);
            if (registry.valueExists(name))
                pgData->setColWidth(col, std::clamp(registry.readInteger(name), 0, kMaxStoredWidth));
        }
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

void TfImportData::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.openKey(key, true))
        return;
    try {
        for (int col = 0; col < pgData->colCount(); ++col)
            registry.writeInteger(kWidthValue + std::to_string(col),
                                  std::clamp(pgData->colWidth(col), 0, kMaxStoredWidth));
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}
