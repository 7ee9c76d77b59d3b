/*
 * Builds the dialogs that choose which statistics tables are printed or saved, one for 2D runs and
 * one for 1D runs. Each subclass constructor calls buildForm to create its check boxes in display
 * order, then setRegistryValues with the value names in storage order, which may differ, then
 * applies its texts and loads from the settings key. FormShow records each box's state and
 * bbCancelClick puts it back. Each subclass destructor saves the boxes through FormDestroy.
 */
#include "output/print_statistics_options.h"

#include "languages/slot_qstring.h"
#include "output/print_options.h"
#include "platform/registry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfPrintStatisticsOptionsBase::TfPrintStatisticsOptionsBase(QWidget* parent)
    : gui::Form(parent)
{
}

// Fills each caller member through its double pointer, so it must run before anything uses those
// members, applyLanguageTexts included. Every box starts checked and goes into m_tables in the
// order given.
void TfPrintStatisticsOptionsBase::buildForm(const std::vector<gui::CheckBox**>& boxes)
{
    auto* layout = new QVBoxLayout(this);
    for (gui::CheckBox** box : boxes) {
        *box = new gui::CheckBox(QString(), this);
        (*box)->setChecked(true);
        layout->addWidget(*box);
        m_tables.push_back(*box);
    }

    // The OK caption is the same in every language; Cancel gets its text from applyLanguageTexts.
    bbOk = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, this);
    bbOk->setDefault(true);
    bbCancel = new gui::Button(QString(), gui::ModalResult::Cancel, this);
    bbCancel->setAutoDefault(false);
    bbCancel->onClick = [this] { bbCancelClick(); };
    setCancelButton(bbCancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    onShow = [this] { FormShow(); };
}

// Kept apart from m_tables because storage order can differ from display order.
void TfPrintStatisticsOptionsBase::setRegistryValues(std::vector<std::pair<std::string, gui::CheckBox*>> values)
{
    m_registryValues = std::move(values);
}

// Counts the checked boxes, 0 .. m_tables.size(); all of them right after buildForm.
int TfPrintStatisticsOptionsBase::chosenCount() const
{
    int count = 0;
    for (const gui::CheckBox* box : m_tables)
        count += box->isChecked() ? 1 : 0;
    return count;
}

void TfPrintStatisticsOptionsBase::FormShow()
{
    // The texts of the language chosen since the form was made.
    applyLanguageTexts();
    // One flag per box, by the same index as m_tables.
    m_shown.clear();
    for (const gui::CheckBox* box : m_tables)
        m_shown.push_back(box->isChecked());
    adjustSize();
}

void TfPrintStatisticsOptionsBase::bbCancelClick()
{
    // Bounded by both sizes: before a first show m_shown is empty and Cancel restores nothing.
    for (size_t i = 0; i < m_tables.size() && i < m_shown.size(); ++i)
        m_tables[i]->setChecked(m_shown[i]);
}

void TfPrintStatisticsOptionsBase::FormDestroy()
{
    // Called from each subclass destructor, while the check boxes, children of the form, still
    // exist.
    SaveToRegistry(output::kRegistryKey);
}

void TfPrintStatisticsOptionsBase::SetDefaultValues()
{
    // Matches the state buildForm gives each box.
    for (gui::CheckBox* box : m_tables)
        box->setChecked(true);
}

void TfPrintStatisticsOptionsBase::LoadFromRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.keyExists(key) || !registry.openKey(key, false))
        return;
    // The first missing value ends the load; the boxes after it keep their
    // state.
    try {
        // Read in storage order; the first missing value throws and ends the loop, so the boxes
        // after it keep their state.
        for (const auto& [name, box] : m_registryValues)
            box->setChecked(registry.readBool(name));
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

void TfPrintStatisticsOptionsBase::SaveToRegistry(const std::string& key)
{
    platform::Registry registry;
    if (!registry.openKey(key, true))
        return;
    try {
        // A failing write stops the loop; the values written before it stay stored.
        for (const auto& [name, box] : m_registryValues)
            registry.writeBool(name, box->isChecked());
    } catch (const platform::RegistryError&) {
    }
    registry.closeKey();
}

TfPrintStatisticsOptions2D::TfPrintStatisticsOptions2D(QWidget* parent)
    : TfPrintStatisticsOptionsBase(parent)
{
    setObjectName(QStringLiteral("fPrintStatisticsOptions2D"));
    // Display order puts garbage waste before reused waste; cbDiagram is the eighth box, which the
    // 1D form does not have.
    buildForm({&cbUtilizedParts2D, &cbUtilizedStock2D, &cbGarbageWaste2D, &cbReusedWaste2D, &cbMaterialStatistics2D,
               &cbTaieturi2D, &cbMiscel2D, &cbDiagram});
    // Stored in their own order: reused waste before garbage waste.
    std::vector<std::pair<std::string, gui::CheckBox*>> values = {
        {"PrintStatisticsUtilizedParts2D", cbUtilizedParts2D},
        {"PrintStatisticsUtilizedStock2D", cbUtilizedStock2D},
        {"PrintStatisticsReusedWaste2D", cbReusedWaste2D},
        {"PrintStatisticsGarbageWaste2D", cbGarbageWaste2D},
        {"PrintStatisticsMaterials2D", cbMaterialStatistics2D},
        {"PrintStatisticsCuts2D", cbTaieturi2D},
        {"PrintStatisticsMiscellaneous2D", cbMiscel2D},
        {"PrintStatisticsDiagram2D", cbDiagram},
    };
    // Must follow buildForm, since the pairs hold the box pointers it fills, and must precede
    // LoadFromRegistry, which walks these pairs.
    setRegistryValues(std::move(values));
    applyLanguageTexts();
    LoadFromRegistry(output::kRegistryKey);
}

TfPrintStatisticsOptions2D::~TfPrintStatisticsOptions2D()
{
    FormDestroy();
}

void TfPrintStatisticsOptions2D::applyLanguageTexts()
{
    // The title joins the save and print texts with a slash; the 1D form uses the print text
    // alone.
    setWindowTitle(lt(txtSave) + QStringLiteral("/") + lt(txtPrint));
    bbCancel->setText(lt(txtCancelIt));
    cbUtilizedParts2D->setText(lt(txtUtilizedParts));
    cbUtilizedStock2D->setText(lt(txtUtilizedSheets));
    cbTaieturi2D->setText(lt(txtCuts));
    cbReusedWaste2D->setText(lt(txtReusedWaste));
    cbGarbageWaste2D->setText(lt(txtDisposedWastes));
    cbMaterialStatistics2D->setText(lt(txtStatisticsForEachTypeOfMaterial));
    cbDiagram->setText(lt(txtDiagram));
    cbMiscel2D->setText(lt(txtOtherStatistics_2));
}

TfPrintStatisticsOptions1D::TfPrintStatisticsOptions1D(QWidget* parent)
    : TfPrintStatisticsOptionsBase(parent)
{
    setObjectName(QStringLiteral("fPrintStatisticsOptions1D"));
    // Seven boxes, with no diagram box.
    buildForm({&cbUtilizedParts1D, &cbUtilizedStock1D, &cbGarbageWaste1D, &cbReusedWaste1D, &cbMaterialStatistics1D,
               &cbTaieturi1D, &cbMiscel1D});
    std::vector<std::pair<std::string, gui::CheckBox*>> values = {
        {"PrintStatisticsUtilizedParts1D", cbUtilizedParts1D},
        {"PrintStatisticsUtilizedStock1D", cbUtilizedStock1D},
        {"PrintStatisticsReusedWaste1D", cbReusedWaste1D},
        {"PrintStatisticsGarbageWaste1D", cbGarbageWaste1D},
        {"PrintStatisticsMaterials1D", cbMaterialStatistics1D},
        {"PrintStatisticsCuts1D", cbTaieturi1D},
        {"PrintStatisticsMiscellaneous1D", cbMiscel1D},
    };
    // Same order rule as the 2D form: buildForm fills the pointers, then the pairs are set, then
    // the load.
    setRegistryValues(std::move(values));
    applyLanguageTexts();
    LoadFromRegistry(output::kRegistryKey);
}

TfPrintStatisticsOptions1D::~TfPrintStatisticsOptions1D()
{
    FormDestroy();
}

void TfPrintStatisticsOptions1D::applyLanguageTexts()
{
    setWindowTitle(lt(txtPrint));
    bbCancel->setText(lt(txtCancelIt));
    cbUtilizedParts1D->setText(lt(txtUtilizedParts));
    cbUtilizedStock1D->setText(lt(txtUtilizedBars));
    cbTaieturi1D->setText(lt(txtCuts));
    cbReusedWaste1D->setText(lt(txtReusedWaste));
    cbGarbageWaste1D->setText(lt(txtDisposedWastes));
    cbMaterialStatistics1D->setText(lt(txtStatisticsForEachTypeOfMaterial));
    cbMiscel1D->setText(lt(txtOtherStatistics_2));
}
