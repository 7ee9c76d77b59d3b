// The window's areas, built in code: the tool bar, the menus, the data page
// with the demand and stock grids, the results page and the statistics pages
// kept off screen until a run shows them.

#include "mainwindow/app_forms.h"
#include "mainwindow/tf2d.h"
#include "results/bar_graphic_grid.h"
#include "results/extra_reports.h"
#include "results/statistics_grids.h"
#include "mainwindow/tf2d_shell.h"
#include <QLayout>

#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// Lays the page out with one zero-margin vertical layout holding a single grid owned by the page.
// It installs that layout on the page, so the page must not have one yet; each caller passes a
// freshly made widget. The grid gets fixedRows + 1 rows, so it starts with one body row under its
// title rows. For example, fixedRows 2 gives 3 rows: two title rows and one empty body row.
gui::DataGrid* makeResultsGrid(QWidget* page, int cols, int fixedRows)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new gui::DataGrid(page);
    grid->setColCount(cols);
    grid->setRowCount(fixedRows + 1);
    // The title rows stay in place while the body scrolls. With title-click sorting on, only the
    // rows below them are reordered.
    grid->setFixedRows(fixedRows);
    grid->setSortOnTitleClick(true);
    // What a run computed is shown, printed and exported as it was computed:
    // keys and the clipboard may copy it, never change it.
    grid->setEditingEnabled(false);
    layout->addWidget(grid);
    return grid;
}

// Makes an empty page owned by the page control and adds it as the last tab. The same string is
// both the object name and the tab text. The page gets no layout here, so callers can still hand
// it to makeResultsGrid or give it their own layout.
QWidget* addPage(gui::PageControl* pages, const QString& name)
{
    auto* page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, name);
    return page;
}

// A row of check boxes standing left-aligned in their panel.
QHBoxLayout* optionRow(QWidget* panel)
{
    // The layout is installed on the panel itself. Later code reaches it only through
    // panel->layout() and casts that to QHBoxLayout to add a stretch, so this must run on a panel
    // before any box is added to it.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    return row;
}

// Appends the button to the bar, so the order of calls is the order on screen. Its name serves as
// both its text and its object name; the text is overwritten below for Start, Stop and DXF. With
// no handler given, onClick stays empty.
gui::ToolButton* toolButton(QToolBar* bar, const char* name, const std::function<void()>& handler = {})
{
    auto* button = new gui::ToolButton(QString::fromLatin1(name), bar);
    button->setObjectName(QString::fromLatin1(name));
    button->onClick = handler;
    bar->addWidget(button);
    return button;
}

} // namespace

// Builds the fixed top bar: run controls, save, print and export buttons, then the language and
// scale boxes and the two-panel check box. The lambdas capture this, and every widget here is a Qt
// child of the window, so none outlives it.
void Tf2D::buildToolBar()
{
    tbMenu = new QToolBar(this);
    tbMenu->setObjectName(QStringLiteral("tbMenu"));
    tbMenu->setMovable(false);
    addToolBar(Qt::TopToolBarArea, tbMenu);

    btnStart = toolButton(tbMenu, "btnStart", [this] { btnStartClick(); });
    btnStart->setText(QStringLiteral("Start"));
    btnStop = toolButton(tbMenu, "btnStop", [this] { btnStopClick(); });
    btnStop->setText(QStringLiteral("Stop"));
    // No run exists while the window is being built, so Stop starts disabled.
    btnStop->setEnabled(false);
    btnAccept = toolButton(tbMenu, "btnAccept", [this] { btnAcceptClick(); });
    // The drop-down is owned by its button. Its first item calls the same handler as the button
    // face, so the face and "accept all" act alike. MenuButtonPopup splits the button: the face
    // clicks and the arrow opens the menu.
    pmAccept = new QMenu(btnAccept);
    miAcceptAll = gui::addMenuItem(pmAccept, QStringLiteral("miAcceptAll"), [this] { btnAcceptClick(); });
    miAcceptCurrent = gui::addMenuItem(pmAccept, QStringLiteral("miAcceptCurrent"), [this] { miAcceptCurrentClick(); });
    btnAccept->setMenu(pmAccept);
    btnAccept->setPopupMode(QToolButton::MenuButtonPopup);
    tbMenu->addSeparator();
    tbSaveDiagrams = toolButton(tbMenu, "tbSaveDiagrams", [this] { tbSaveDiagramsClick(); });
    pmSaveImage = new QMenu(tbSaveDiagrams);
    // As with Accept, the first menu item repeats the button face's own handler; only the second
    // item adds a different command.
    miSaveCurrentImage = gui::addMenuItem(pmSaveImage, QStringLiteral("miSaveCurrentImage"), [this] { tbSaveDiagramsClick(); });
    miSaveAllImages = gui::addMenuItem(pmSaveImage, QStringLiteral("miSaveAllImages"), [this] { miSaveAllImagesClick(); });
    tbSaveDiagrams->setMenu(pmSaveImage);
    tbSaveDiagrams->setPopupMode(QToolButton::MenuButtonPopup);
    tbPrintDiagrams = toolButton(tbMenu, "tbPrintDiagrams", [this] { tbPrintDiagramsClick(); });
    tbDXF = toolButton(tbMenu, "tbDXF", [this] { tbDXFClick(); });
    tbDXF->setText(QStringLiteral("DXF"));
    tbMirror = toolButton(tbMenu, "tbMirror", [this] { tbMirrorClick(); });
    tbMirror->setCheckStyle(true);
    tbPieces = toolButton(tbMenu, "tbPieces", [this] { tbPiecesClick(); });
    tbMenu->addSeparator();

    cbLanguage = new gui::ComboBox(tbMenu);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    // The names the person sees; Chinese stands fourth.
    cbLanguage->addItems({"Afrikaans", "Albanian", "Bulgarian", "Chinese", "Croatian", "Czech", "Danish", "Dutch",
                          "English", "Estonian", "Finnish", "French", "Greek", "German", "Hungarian", "Indonesian",
                          "Italian", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romana",
                          "Russian", "Slovak", "Slovenian", "Spanish", "Swedish", "Turkish", "Ukrainian"});
    // A fixed width of 98 pixels keeps the bar from reflowing when a longer or shorter name is
    // chosen.
    cbLanguage->setFixedWidth(98);
    // findText returns -1 for a missing text, which would leave nothing selected. "English" is in
    // the list, at index 8, so it is the starting choice.
    cbLanguage->setCurrentIndex(cbLanguage->findText(QStringLiteral("English")));
    // The handler is attached only after the starting index is set, so setting that index cannot
    // reach cbLanguageChange.
    cbLanguage->onChange = [this] { cbLanguageChange(); };
    tbMenu->addWidget(cbLanguage);

    cbScale = new gui::ComboBox(tbMenu);
    cbScale->setObjectName(QStringLiteral("cbScale"));
    cbScale->setEditable(true);
    // Steps from 100 to 1000 in 50s, giving 19 entries: 100%, 150%, …, 1000%. The box is editable,
    // so a value outside these can also be typed.
    for (int percent = 100; percent <= 1000; percent += 50)
        cbScale->addItem(QString::number(percent) + QLatin1Char('%'));
    // Starts on "100%". As with the language box, onChange is set afterwards, so this first choice
    // does not call cbScaleChange.
    cbScale->setCurrentIndex(0);
    cbScale->onChange = [this] { cbScaleChange(); };
    tbMenu->addWidget(cbScale);

    cbTwoPanels = new gui::CheckBox(QString(), tbMenu);
    cbTwoPanels->setObjectName(QStringLiteral("cbTwoPanels"));
    cbTwoPanels->onClick = [this] { cbTwoPanelsClick(); };
    tbMenu->addWidget(cbTwoPanels);
}

// The menus are built from three local helpers. Each gives a menu or action its object name as its
// first text. Items are appended in call order, so the order of these lines is the order on
// screen.
void Tf2D::buildMenus()
{
    QMenuBar* bar = menuBar();
    auto submenu = [](QMenu* parent, const char* name) {
        QMenu* menu = parent->addMenu(QString::fromLatin1(name));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto topMenu = [bar](const char* name) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(name));
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // Enabled state and the "hasHandler" property both come from whether a handler was passed.
    // Every call in this method passes one, so each item starts enabled and marked true.
    // UndoAccept1's state is then set through the plans' callback.
    auto item = [](QMenu* menu, const char* name, const std::function<void()>& handler = {}) {
        QAction* action = gui::addMenuItem(menu, QString::fromLatin1(name), handler);
        // A command whose handler the window does not have yet stays off.
        action->setEnabled(static_cast<bool>(handler));
        action->setProperty("hasHandler", static_cast<bool>(handler));
        return action;
    };

    // The File-level submenus for demand, stock and combined files, then Exit, come first in the
    // menu bar because this is the first topMenu call.
    miFisier = topMenu("miFisier");
    miDemand = submenu(miFisier, "miDemand");
    miLoadDemand = item(miDemand, "miLoadDemand", [this] { miLoadDemandClick(); });
    miSaveDemand = item(miDemand, "miSaveDemand", [this] { miSaveDemandClick(); });
    miSaveAsDemand = item(miDemand, "miSaveAsDemand", [this] { miSaveAsDemandClick(); });
    miInventory = submenu(miFisier, "miInventory");
    miLoadRepository = item(miInventory, "miLoadRepository", [this] { miLoadRepositoryClick(); });
    miSaveRepository = item(miInventory, "miSaveRepository", [this] { miSaveRepositoryClick(); });
    miSaveRepository->setVisible(false); // hidden in the form; the stock is saved by its own commands
    miSaveAsInventory = item(miInventory, "miSaveAsInventory", [this] { miSaveAsInventoryClick(); });
    miInventory->addSeparator();
    // The two sort items sit below a separator, apart from the load and save commands of the stock
    // submenu.
    miSortAscendingByArea = item(miInventory, "miSortAscendingByArea", [this] { miSortAscendingByAreaClick(); });
    miSortDescendingByArea = item(miInventory, "miSortDescendingByArea", [this] { miSortDescendingByAreaClick(); });
    miInventoryDemand = submenu(miFisier, "miInventoryDemand");
    miInventoryDemand->menuAction()->setVisible(false); // hidden in the form; nothing shows it
    miLoadInventoryDemand = item(miInventoryDemand, "miLoadInventoryDemand", [this] { miLoadInventoryDemandClick(); });
    miSaveInventoryDemand = item(miInventoryDemand, "miSaveInventoryDemand", [this] { miSaveInventoryDemandClick(); });
    miFisier->addSeparator();
    Exit1 = item(miFisier, "Exit1", [this] { Exit1Click(); });

    miEdit = topMenu("miEdit");
    // Created enabled like every other item here; showOffersOn below is given the callback that
    // sets its enabled state.
    UndoAccept1 = item(miEdit, "UndoAccept1", [this] { UndoAccept1Click(); });
    // The plans offer Accept and Undo Accept (nothing before a run); these
    // controls only show what they offer.
    m_plans.showOffersOn([this](bool offered) { showAcceptOffer(offered); },
        [this](bool offered) { UndoAccept1->setEnabled(offered); });

    // Algorithm settings sit in a submenu; the other settings items are direct entries of the same
    // top menu.
    Setari1 = topMenu("Setari1");
    tbSetariAlg = submenu(Setari1, "tbSetariAlg");
    miTechnicalSettings2D = item(tbSetariAlg, "miTechnicalSettings2D", [this] { miTechnicalSettings2DClick(); });
    miTechnicalSettings1D = item(tbSetariAlg, "miTechnicalSettings1D", [this] { miTechnicalSettings1DClick(); });
    miTechnicalSettingsGeneral =
        item(tbSetariAlg, "miTechnicalSettingsGeneral", [this] { miTechnicalSettingsGeneralClick(); });
    tbOptiuni = item(Setari1, "tbOptiuni", [this] { tbOptiuniClick(); });
    Directordelucru1 = item(Setari1, "Directordelucru1", [this] { Directordelucru1Click(); });
    DefaultInterface1 = item(Setari1, "DefaultInterface1", [this] { DefaultInterface1Click(); });

    Products1 = topMenu("Products1");
    miShowSimpleProducts = item(Products1, "miShowSimpleProducts", [this] { miShowSimpleProductsClick(); });
    miAddSimpleProductToDemand =
        item(Products1, "miAddSimpleProductToDemand", [this] { miAddSimpleProductToDemandClick(); });
    miComputePrice = item(Products1, "miComputePrice", [this] { miComputePriceClick(); });

    Materials1 = topMenu("Materials1");
    miSheetBarTypes = item(Materials1, "miSheetBarTypes", [this] { miSheetBarTypesClick(); });
    miCantTypes = item(Materials1, "miCantTypes", [this] { miCantTypesClick(); });
    miExtraComponents = item(Materials1, "miExtraComponents", [this] { miExtraComponentsClick(); });
    miFindOptimalSize = item(Materials1, "miFindOptimalSize", [this] { miFindOptimalSizeClick(); });

    miHistory = topMenu("miHistory");
    miInventoryHistory = item(miHistory, "miInventoryHistory", [this] { miInventoryHistoryClick(); });
    miUsedWaste2D = item(miHistory, "miUsedWaste2D", [this] { miUsedWaste2DClick(); });
    miUsedWaste1D = item(miHistory, "miUsedWaste1D", [this] { miUsedWaste1DClick(); });

    miResults = topMenu("miResults");
    miSaveResults = item(miResults, "miSaveResults", [this] { miSaveResultsClick(); });
    miLoadResults = item(miResults, "miLoadResults", [this] { miLoadResultsClick(); });

    // Run1 gets no items in this method, so it starts as the empty list described below.
    Run1 = topMenu("Run1");
    // The list of runs is empty until the first run. Opened empty, its popup
    // window is made at no size, which Qt marks as outside the window
    // system's range; Qt takes the mark off only for a window already
    // showing, and a menu sets its size before it shows, so the list would
    // never appear again. Once it has items the mark goes before it shows.
    connect(Run1, &QMenu::aboutToShow, this, [this] {
        // While the list is empty the mark is left alone. The first time the menu opens with
        // items, the mark is cleared before it shows.
        if (!Run1->actions().isEmpty())
            Run1->setAttribute(Qt::WA_OutsideWSRange, false);
    });

    Ajutor1 = topMenu("Ajutor1");
    miOnlineHelp = item(Ajutor1, "miOnlineHelp", [this] { miOnlineHelpClick(); });
    miWebSite = item(Ajutor1, "miWebSite", [this] { miWebSiteClick(); });
    // Unlike the other items, this one's text is set here rather than left as its object name.
    miWebSite->setText(QStringLiteral("www.example.com"));
    miService = submenu(Ajutor1, "miService");
    miLoadeverything = item(miService, "miLoadeverything", [this] { miLoadeverythingClick(); });
    miSaveeverything = item(miService, "miSaveeverything", [this] { miSaveeverythingClick(); });
    miLicenseAgreement = item(Ajutor1, "miLicenseAgreement", [this] { miLicenseAgreementClick(); });
    About1 = item(Ajutor1, "About1", [this] { About1Click(); });
}

// Builds the data page: a vertical splitter with the demand panel above the stock panel. Each
// panel has a header of title, tool bar and option row, and a grid below that takes the spare
// height.
void Tf2D::buildDataPage()
{
    pData = new gui::Panel(this);
    pData->setObjectName(QStringLiteral("pData"));
    auto* dataLayout = new QVBoxLayout(pData);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    pDataSplitter = new QSplitter(Qt::Vertical, pData);
    // Neither panel can be dragged down to zero height, so both grids always stay reachable.
    pDataSplitter->setChildrenCollapsible(false);
    dataLayout->addWidget(pDataSplitter);

    // The demand part: its header (label, file name, tool bar, options) and
    // the grid.
    pComanda = new gui::Panel(pDataSplitter);
    pComanda->setObjectName(QStringLiteral("pComanda"));
    auto* demandLayout = new QVBoxLayout(pComanda);
    demandLayout->setContentsMargins(0, 0, 0, 0);
    demandLayout->setSpacing(0);
    Panel1 = new gui::Panel(pComanda);
    auto* header1 = new QVBoxLayout(Panel1);
    header1->setContentsMargins(2, 2, 2, 2);
    header1->setSpacing(1);
    // The row has no parent of its own; addLayout below makes header1 its owner.
    auto* titleRow = new QHBoxLayout;
    xpComanda = new QLabel(Panel1);
    // The bold font is copied from the label's own font, then reused for the stock title, so both
    // titles match.
    QFont titleFont = xpComanda->font();
    titleFont.setBold(true);
    xpComanda->setFont(titleFont);
    lFileName = new QLabel(Panel1);
    titleRow->addWidget(xpComanda);
    titleRow->addSpacing(12);
    // Stretch 1 lets the file name take the row's remaining width, while the title keeps its
    // natural size.
    titleRow->addWidget(lFileName, 1);
    header1->addLayout(titleRow);
    Panel2 = new gui::Panel(Panel1);
    auto* tools2 = new QVBoxLayout(Panel2);
    tools2->setContentsMargins(0, 0, 0, 0);
    tools2->setSpacing(0);
    tbDemand = new QToolBar(Panel2);
    btnAdaugaBucataComanda = toolButton(tbDemand, "btnAdaugaBucataComanda", [this] { btnAdaugaBucataComandaClick(); });
    btnStergeBucataComanda = toolButton(tbDemand, "btnStergeBucataComanda", [this] { btnStergeBucataComandaClick(); });
    tbDemand->addSeparator();
    btnIncarcaComanda = toolButton(tbDemand, "btnIncarcaComanda", [this] { btnIncarcaComandaClick(); });
    // As on the main tool bar, the first drop-down item repeats the button face's handler. The
    // second loads a file and appends it.
    ddOpen = new QMenu(btnIncarcaComanda);
    miLoadDemandFomFile =
        gui::addMenuItem(ddOpen, QStringLiteral("miLoadDemandFomFile"), [this] { btnIncarcaComandaClick(); });
    miLoadAndAppendDemandFromFile = gui::addMenuItem(ddOpen, QStringLiteral("miLoadAndAppendDemandFromFile"),
                                                     [this] { miLoadAndAppendDemandFromFileClick(); });
    btnIncarcaComanda->setMenu(ddOpen);
    btnIncarcaComanda->setPopupMode(QToolButton::MenuButtonPopup);
    // The button is kept in a local until its menu is attached. The field btnSalveazaComanda is
    // set only once the button is complete.
    auto* save = toolButton(tbDemand, "btnSalveazaComanda", [this] { btnSalveazaComandaClick(); });
    ddSave = new QMenu(save);
    miSaveDemandToFile =
        gui::addMenuItem(ddSave, QStringLiteral("miSaveDemandToFile"), [this] { btnSalveazaComandaClick(); });
    miSaveAsDemandToFile =
        gui::addMenuItem(ddSave, QStringLiteral("miSaveAsDemandToFile"), [this] { miSaveAsDemandToFileClick(); });
    save->setMenu(ddSave);
    save->setPopupMode(QToolButton::MenuButtonPopup);
    btnSalveazaComanda = save;
    btnComandaNoua = toolButton(tbDemand, "btnComandaNoua", [this] { btnComandaNouaClick(); });
    tbDemand->addSeparator();
    btnTiparesteComanda = toolButton(tbDemand, "btnTiparesteComanda", [this] { btnTiparesteComandaClick(); });
    tbDemandLabel = toolButton(tbDemand, "tbDemandLabel", [this] { tbDemandLabelClick(); });
    tbExtraComponents = toolButton(tbDemand, "tbExtraComponents", [this] { tbExtraComponentsClick(); });
    tools2->addWidget(tbDemand);
    pDemandOptions = new gui::Panel(Panel2);
    tools2->addWidget(pDemandOptions);
    header1->addWidget(Panel2);
    demandLayout->addWidget(Panel1);

    sgParts = new gui::DataGrid(pComanda);
    sgParts->setObjectName(QStringLiteral("sgParts"));
    // Stretch 1 gives the grid all spare height; the header above keeps its natural height.
    demandLayout->addWidget(sgParts, 1);

    // The stock part.
    pStock = new gui::Panel(pDataSplitter);
    pStock->setObjectName(QStringLiteral("pStock"));
    auto* stockLayout = new QVBoxLayout(pStock);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    stockLayout->setSpacing(0);
    Panel3 = new gui::Panel(pStock);
    auto* header3 = new QVBoxLayout(Panel3);
    header3->setContentsMargins(2, 2, 2, 2);
    header3->setSpacing(1);
    xpDepozit = new QLabel(Panel3);
    xpDepozit->setFont(titleFont);
    header3->addWidget(xpDepozit);
    Panel4 = new gui::Panel(Panel3);
    auto* tools4 = new QVBoxLayout(Panel4);
    tools4->setContentsMargins(0, 0, 0, 0);
    tools4->setSpacing(0);
    tbInventory = new QToolBar(Panel4);
    btnAdaugaBucataDepozit = toolButton(tbInventory, "btnAdaugaBucataDepozit", [this] { btnAdaugaBucataDepozitClick(); });
    btnStergeBucataDepozit = toolButton(tbInventory, "btnStergeBucataDepozit", [this] { btnStergeBucataDepozitClick(); });
    btnStergeDepozit = toolButton(tbInventory, "btnStergeDepozit", [this] { btnStergeDepozitClick(); });
    tbInventory->addSeparator();
    btnTiparesteDepozit = toolButton(tbInventory, "btnTiparesteDepozit", [this] { btnTiparesteDepozitClick(); });
    tbInventoryLabel = toolButton(tbInventory, "tbInventoryLabel", [this] { tbInventoryLabelClick(); });
    tools4->addWidget(tbInventory);
    pInventoryOptions = new gui::Panel(Panel4);
    tools4->addWidget(pInventoryOptions);
    header3->addWidget(Panel4);
    stockLayout->addWidget(Panel3);

    sgStock = new gui::DataGrid(pStock);
    sgStock->setObjectName(QStringLiteral("sgStock"));
    // The stock grid mirrors the demand grid: stretch 1 under a natural-height header.
    stockLayout->addWidget(sgStock, 1);

    pDataSplitter->addWidget(pComanda);
    pDataSplitter->addWidget(pStock);
    // The demand panel has the height the person gave it and the stock
    // panel fills the rest: when the window grows or shrinks (at every start,
    // from its first size to the shown one) only the stock panel changes, so
    // the divider is where it was left.
    pDataSplitter->setStretchFactor(0, 0);
    pDataSplitter->setStretchFactor(1, 1);
    // The starting sizes are 350 for demand and 300 for stock. With the stretch factors above, any
    // extra height from resizing goes to the stock panel only.
    pDataSplitter->setSizes({350, 300});

    // The option boxes of both grids.
    auto box = [this](QWidget* panel, const char* name, bool checked, void (Tf2D::*handler)()) {
        auto* b = new gui::CheckBox(QString(), panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        b->onClick = [this, handler] { (this->*handler)(); };
        panel->layout()->addWidget(b);
        return b;
    };
    // This must come before the box calls below, which add to the layout it installs.
    optionRow(pDemandOptions);
    cbDemandIndex = box(pDemandOptions, "cbDemandIndex", false, &Tf2D::cbDemandIndexClick);
    cbDemandGrainDirection = box(pDemandOptions, "cbDemandGrainDirection", true, &Tf2D::cbDemandGrainDirectionClick);
    cbCant = box(pDemandOptions, "cbCant", false, &Tf2D::cbCantClick);
    cbGrinding = box(pDemandOptions, "cbGrinding", false, &Tf2D::cbGrindingClick);
    cbAngles = box(pDemandOptions, "cbAngles", false, &Tf2D::cbAnglesClick);
    // No language table has a text for this hidden box: it keeps its own.
    cbAngles->setText(QStringLiteral("Angles"));
    // The box is still created, named and wired like the others; it is only kept off screen.
    cbAngles->hide();
    cbCustomerName = box(pDemandOptions, "cbCustomerName", true, &Tf2D::cbCustomerNameClick);
    // The stretch is added after the last box, so the boxes pack to the left and the free space
    // goes to the right.
    static_cast<QHBoxLayout*>(pDemandOptions->layout())->addStretch();
    optionRow(pInventoryOptions);
    cbInventoryIndex = box(pInventoryOptions, "cbInventoryIndex", false, &Tf2D::cbInventoryIndexClick);
    cbInventoryGrainDirection =
        box(pInventoryOptions, "cbInventoryGrainDirection", true, &Tf2D::cbInventoryGrainDirectionClick);
    cbTrim = box(pInventoryOptions, "cbTrim", false, &Tf2D::cbTrimClick);
    cbRepositoryPriority = box(pInventoryOptions, "cbRepositoryPriority", false, &Tf2D::cbRepositoryPriorityClick);
    // Shown: with it the Defects column, and the defects of the sheets in a
    // run, are switched on.
    cbDefects = box(pInventoryOptions, "cbDefects", false, &Tf2D::cbDefectsClick);
    static_cast<QHBoxLayout*>(pInventoryOptions->layout())->addStretch();
}

// Builds the page controls of the main window, the hidden side-by-side arrangement, the status bar
// and the tab hint. pcMain and pBasic share the central widget, and only pcMain is visible at
// start.
void Tf2D::buildResultsPage()
{
    PageC = new gui::LongPageControl(this);
    PageC->setObjectName(QStringLiteral("PageC"));
    PageC->onChange = [this] { PageCChange(); };
    PageC->onMouseMove = [this](const QPoint& p) { PageCMouseMove(p); };
    PageC->onMouseLeave = [this] { PageCMouseLeave(); };

    // The plan display options; they live on the active sheet tab once
    // results exist, and wait hidden on the results page until then.
    pInterfaceOptions2D = new gui::Panel(this);
    // Fixed at 24 pixels, so moving the options between pages does not change the height of the
    // row they occupy.
    pInterfaceOptions2D->setFixedHeight(24);
    optionRow(pInterfaceOptions2D);
    auto option = [this](QWidget* panel, const char* name, bool checked) {
        auto* b = new gui::CheckBox(QString(), panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        // Every plan option calls PageCChange, so toggling one is handled the same way as a change
        // of the shown sheet page.
        b->onClick = [this] { PageCChange(); };
        panel->layout()->addWidget(b);
        return b;
    };
    cbShowPieceSizes2D = option(pInterfaceOptions2D, "cbShowPieceSizes2D", true);
    cbShowWasteSizes2D = option(pInterfaceOptions2D, "cbShowWasteSizes2D", false);
    cbShowPieceLabel2D = option(pInterfaceOptions2D, "cbShowPieceLabel2D", true);
    cbShowCutIndex = option(pInterfaceOptions2D, "cbShowCutIndex", false);
    static_cast<QHBoxLayout*>(pInterfaceOptions2D->layout())->addStretch();

    pcMain = new gui::PageControl(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsData = addPage(pcMain, QStringLiteral("tsData"));
    tsResults = addPage(pcMain, QStringLiteral("tsResults"));
    // Both pages need a layout before the options panel is added to tsResults->layout() below;
    // without one, that call would dereference a null layout.
    for (QWidget* page : {tsData, tsResults}) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    tsResults->layout()->addWidget(pInterfaceOptions2D);
    pInterfaceOptions2D->hide();
    // Each switch between the data and results tabs calls UpdateResultsToolbar with this window.
    pcMain->onChange = [this] { UpdateResultsToolbar(*this); };

    // The side-by-side arrangement.
    pBasic = new gui::Panel(this);
    pBasic->setObjectName(QStringLiteral("pBasic"));
    auto* basicLayout = new QHBoxLayout(pBasic);
    basicLayout->setContentsMargins(0, 0, 0, 0);
    pBasicSplitter = new SideBySideSplitter(pBasic);
    pBasicSplitter->setChildrenCollapsible(false);
    basicLayout->addWidget(pBasicSplitter);
    pBasicData = new gui::Panel(pBasicSplitter);
    pBasicData->setObjectName(QStringLiteral("pBasicData"));
    pBasicData->setMinimumWidth(100); // the splitter stops the data side at 100 pixels
    auto* basicDataLayout = new QVBoxLayout(pBasicData);
    basicDataLayout->setContentsMargins(0, 0, 0, 0);
    pBasicResults = new gui::Panel(pBasicSplitter);
    pBasicResults->setObjectName(QStringLiteral("pBasicResults"));
    auto* basicResultsLayout = new QVBoxLayout(pBasicResults);
    basicResultsLayout->setContentsMargins(0, 0, 0, 0);
    pBasicSplitter->addWidget(pBasicData);
    // The data panel is added first and the results panel second, so index 0 is the data side and
    // index 1 the results side in the stretch factors below.
    pBasicSplitter->addWidget(pBasicResults);
    // A wider window widens the plan, not the grids.
    pBasicSplitter->setStretchFactor(0, 0);
    pBasicSplitter->setStretchFactor(1, 1);
    // The starting widths are 500 for the data side and 700 for the results side; with the stretch
    // factors, later growth goes to the results side.
    pBasicSplitter->setSizes({500, 700});
    // Hidden at start, so the central widget shows only pcMain until something shows pBasic.
    pBasic->hide();

    auto* central = new QWidget(this);
    auto* centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->addWidget(pcMain);
    centralLayout->addWidget(pBasic);
    setCentralWidget(central);

    StatusBar1 = new gui::StatusBar(this);
    // Six status panels; the first four are 150 pixels wide, the fifth 200 and the last 50.
    StatusBar1->setPanels({150, 150, 150, 150, 200, 50});
    setStatusBar(StatusBar1);

    // The Qt::ToolTip flag makes the label its own top-level tool-tip window rather than a widget
    // inside the window. Word wrap with a 200-pixel cap folds long hints onto several lines.
    TabHint = new QLabel(this, Qt::ToolTip);
    TabHint->setWordWrap(true);
    TabHint->setMaximumWidth(200);
    TabHint->hide();
}

// Builds the statistics page control off screen, with 2D, 1D, extra and graphic tabs. Each grid is
// made before its titles are set and before buildReportGridTools runs last.
void Tf2D::buildStatisticsPages()
{
    pcStatistics = new gui::PageControl(this);
    pcStatistics->hide();
    ts2D = addPage(pcStatistics, QStringLiteral("ts2D"));
    ts1D = addPage(pcStatistics, QStringLiteral("ts1D"));
    tsExtra = addPage(pcStatistics, QStringLiteral("tsExtra"));
    tsGraphic = addPage(pcStatistics, QStringLiteral("tsGraphic"));

    // Gives a tab a zero-margin layout holding a nested page control, so each of the 2D and 1D
    // tabs holds its own row of sub-tabs.
    auto pagesOn = [](QWidget* page) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* pages = new gui::PageControl(page);
        layout->addWidget(pages);
        return pages;
    };
    // Each statistics tab: its page, its grid, the grid's columns and title rows.
    struct StatisticsPage {
        QWidget* Tf2D::*page;
        gui::DataGrid* Tf2D::*grid;
        const char* name;
        int cols;
        int fixedRows;
    };
    auto addPages = [this](gui::PageControl* pages, std::initializer_list<StatisticsPage> list) {
        for (const StatisticsPage& p : list) {
            // The page is stored first because the next line reads it back through the same member
            // pointer to build the grid on it.
            this->*p.page = addPage(pages, QString::fromLatin1(p.name));
            this->*p.grid = makeResultsGrid(this->*p.page, p.cols, p.fixedRows);
        }
    };
    pcStatistics2D = pagesOn(ts2D);
    // The utilized-parts and utilized-stock grids take their column counts from the project's
    // field counts and have two title rows. The other grids have fixed column counts and one title
    // row.
    addPages(pcStatistics2D,
             {{&Tf2D::tsUtilizedParts2D, &Tf2D::pgUtilizedParts2D, "tsUtilizedParts2D", project::kDemandFieldCount, 2},
              {&Tf2D::tsUtilizedStock2D, &Tf2D::pgUtilizedStock2D, "tsUtilizedStock2D", project::kStockFieldCount, 2},
              {&Tf2D::tsTaieturi2D, &Tf2D::pgTaieturi2D, "tsTaieturi2D", 7, 1},
              {&Tf2D::tsReusedWaste2D, &Tf2D::pgReusedWaste2D, "tsReusedWaste2D", 4, 1},
              {&Tf2D::tsGarbageWaste2D, &Tf2D::pgGarbageWaste2D, "tsGarbageWaste2D", 4, 1},
              {&Tf2D::tsMaterialStatistics2D, &Tf2D::pgMaterialStatistics2D, "tsMaterialStatistics2D", 8, 1},
              {&Tf2D::tsDiagram, &Tf2D::pgDiagram, "tsDiagram", 6, 1},
              {&Tf2D::tsMiscel2D, &Tf2D::pgMiscel2D, "tsMiscel2D", 2, 1}});
    // Kept by no setting: every start gives the sheet list its widths.
    SetSheetListWidths(*pgDiagram);
    pcStatistics1D = pagesOn(ts1D);
    // The 1D table has no diagram sub-tab, and its cut, waste and material grids have fewer
    // columns than the 2D ones.
    addPages(pcStatistics1D,
             {{&Tf2D::tsUtilizedParts1D, &Tf2D::pgUtilizedParts1D, "tsUtilizedParts1D", project::kDemandFieldCount, 2},
              {&Tf2D::tsUtilizedStock1D, &Tf2D::pgUtilizedStock1D, "tsUtilizedStock1D", project::kStockFieldCount, 2},
              {&Tf2D::tsTaieturi1D, &Tf2D::pgTaieturi1D, "tsTaieturi1D", 6, 1},
              {&Tf2D::tsReusedWaste1D, &Tf2D::pgReusedWaste1D, "tsReusedWaste1D", 3, 1},
              {&Tf2D::tsGarbageWaste1D, &Tf2D::pgGarbageWaste1D, "tsGarbageWaste1D", 3, 1},
              {&Tf2D::tsMaterialStatistics1D, &Tf2D::pgMaterialStatistics1D, "tsMaterialStatistics1D", 6, 1},
              {&Tf2D::tsMiscel1D, &Tf2D::pgMiscel1D, "tsMiscel1D", 2, 1}});

    // The bar pictures with the 1D display options above them.
    auto* graphicLayout = new QVBoxLayout(tsGraphic);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    auto* graphicOptions = new gui::Panel(tsGraphic);
    graphicOptions->setObjectName(QStringLiteral("pInterfaceOptions1D"));
    optionRow(graphicOptions);
    // Unlike the 2D options, these boxes get no onClick here; connectGraphicOptions1D is called
    // only after all four exist.
    auto option = [graphicOptions](const char* name, bool checked) {
        auto* b = new gui::CheckBox(QString(), graphicOptions);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        graphicOptions->layout()->addWidget(b);
        return b;
    };
    cbShowPieceSizes1D = option("cbShowPieceSizes1D", true);
    cbShowWasteSizes1D = option("cbShowWasteSizes1D", false);
    cbShowPieceLabel1D = option("cbShowPieceLabel1D", true);
    cbGroupIdenticalParts = option("cbGroupIdenticalParts", false);
    static_cast<QHBoxLayout*>(graphicOptions->layout())->addStretch();
    graphicLayout->addWidget(graphicOptions);
    // The grid gets its own fresh page, because makeResultsGrid installs a layout and tsGraphic
    // already has graphicLayout. Stretch 1 gives the grid the height left under the option row.
    auto* graphicPage = new QWidget(tsGraphic);
    graphicLayout->addWidget(graphicPage, 1);
    pgGraphic = makeResultsGrid(graphicPage, 6, 1);
    connectGraphicOptions1D();

    // The extra reports: edge bands, extra components and their prices.
    auto* extraLayout = new QVBoxLayout(tsExtra);
    lCant = new QLabel(tsExtra);
    extraLayout->addWidget(lCant);
    auto* cantPage = new QWidget(tsExtra);
    // The edge-band and extra-component grids each take stretch 1 and share the spare height
    // equally. The misc grid at the bottom is added without stretch.
    extraLayout->addWidget(cantPage, 1);
    pgCant = makeResultsGrid(cantPage, 3, 1);
    lExtraComponents = new QLabel(tsExtra);
    extraLayout->addWidget(lExtraComponents);
    auto* extraPage = new QWidget(tsExtra);
    extraLayout->addWidget(extraPage, 1);
    pgExtra = makeResultsGrid(extraPage, 4, 1);
    lTotalPrice = new QLabel(tsExtra);
    extraLayout->addWidget(lTotalPrice);
    auto* miscPage = new QWidget(tsExtra);
    extraLayout->addWidget(miscPage);
    pgMiscExtra = makeResultsGrid(miscPage, 2, 1);
    // The titles are set only after all three grids exist, because the call takes each of them by
    // reference.
    results::SetExtraReportTitles(*pgCant, *pgExtra, *pgMiscExtra);

    // Run after both addPages calls, so every grid passed in here has already been created.
    SetStatisticsTitles2D(statisticsGrids2D());
    SetStatisticsTitles1D(statisticsGrids1D());
    results::SetGraphicTitles1D(*pgGraphic);
    // Called last, after every results grid and its titles are in place.
    buildReportGridTools();
}
