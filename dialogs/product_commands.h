#pragma once
// The commands of the main window around the simple products: showing the
// editor and saving what it holds on OK, the first start's copy of the
// catalogue, and choosing a product to add to the demand. The catalogue is
// "products.xml" of the working folder; a file there that exists but does
// not load is never saved over: it is moved aside as "products.xml.damaged"
// (or ".damaged2", ... when an earlier copy holds that name) first.

#include "output/backup_copies.h"

#include <functional>
#include <string>

class product;
class products_array;
class TfChooseProduct;
class TfPredefinedProducts;
class TSimpleExtraComponentsList;

// Writes "products.xml" of the working folder and, when `withBackup`, its
// time-stamped copy under "backup/products/". Each file that cannot be
// written is named in a message. True when "products.xml" was written.
// A save the guard refused goes to `tellRefused` (the window's one box,
// which may ask to try again), nothing written, its copy neither.
bool SaveProductsCatalog(const products_array& products, const std::u16string& workingDir, bool withBackup,
                         const output::TellRefusal& tellRefused = {});

// The editor command: loads the catalogue into the editor, lets the opener
// fill the editor's lists, shows it and, on OK, saves the catalogue with its
// backup copy; the product objects are freed whatever the result. Returns
// the modal result, or None when the catalogue could not be read and the
// editor was not shown. A "products.xml" this person may not write refuses
// the editor before it opens (said, and Cancel returned); a save at OK that
// fails is said and keeps the editor open with what was typed.
int EditSimpleProducts(TfPredefinedProducts& editor, const std::u16string& workingDir,
                       const std::function<void()>& fillLists = {}, const output::TellRefusal& tellRefused = {});

// The add-product command up to the demand: converts an older catalogue
// once (when there is no "products.xml" but a "products.xtx"), lists the
// products in the chooser, lets the opener fill its lists, says when there
// is none, and shows the chooser. True, with `chosen` the product as the
// person asked for it (TfChooseProduct::ChosenProduct), when OK was pressed
// on a product; the chooser's copies are freed whatever the result.
bool ChooseSimpleProduct(TfChooseProduct& chooser, TfPredefinedProducts& editor, const std::u16string& workingDir,
                         product& chosen, const std::function<void()>& fillLists = {},
                         const output::TellRefusal& tellRefused = {});

// Adds the chosen product's components to the demand's list: a component of
// the same name (letter case aside) grows by the quantity, any other is
// appended.
void AddProductComponentsToDemand(TSimpleExtraComponentsList& demand, const product& chosen);
