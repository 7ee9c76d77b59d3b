/*
 * Builds the options dialog shown before a DXF export: a check box, on from construction, above a
 * panel whose only control is the default OK button. Its texts come from the language table at
 * construction and again on every show.
 */
#include "output/dxf_export_options.h"

#include "languages/slot_qstring.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TfDXFExportOptions::TfDXFExportOptions(QWidget* parent)
    : gui::Form(parent)
{
    setObjectName(QStringLiteral("fDXFExportOptions"));
    cbDXFExportSizes = new gui::CheckBox(QString(), this);
    cbDXFExportSizes->setObjectName(QStringLiteral("cbDXFExportSizes"));
    cbDXFExportSizes->setChecked(true);

    // OK alone: closing the dialog any other way cancels the export.
    Panel1 = new gui::Panel(this);
    bbOK = new gui::Button(QStringLiteral("OK"), gui::ModalResult::Ok, Panel1);
    bbOK->setDefault(true);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(bbOK);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbDXFExportSizes);
    layout->addSpacing(20);
    layout->addWidget(Panel1);

    onShow = [this] { FormShow(); };
    applyLanguageTexts();
}

void TfDXFExportOptions::FormShow()
{
    applyLanguageTexts();
    // Fits the form to the texts just set, whose lengths vary with the language.
    adjustSize();
}

void TfDXFExportOptions::applyLanguageTexts()
{
    setWindowTitle(QStringLiteral("DXF - ") + lt(txtExportOptions));
    cbDXFExportSizes->setText(lt(txtSizes));
}
