#pragma once
// The settings records taken from the dialogs' controls (Read) and written
// back into them (Write). The controls are the live settings; the records
// are snapshots for a run and for the project file.

class parameters_as_number_2d;
class interface_settings;
class adhesive_label;

void ReadTechnicalSettings(parameters_as_number_2d& parameters);
void WriteTechnicalSettings(const parameters_as_number_2d& parameters);

// The display settings: the main window's option boxes, the interface
// settings dialog and the print options dialog.
void ReadDisplaySettings(interface_settings& settings);
void WriteDisplaySettings(const interface_settings& settings);

// The options of the demand labels and of the inventory labels.
void ReadDemandLabelOptions(adhesive_label& label);
void WriteDemandLabelOptions(const adhesive_label& label);
void ReadInventoryLabelOptions(adhesive_label& label);
void WriteInventoryLabelOptions(const adhesive_label& label);
