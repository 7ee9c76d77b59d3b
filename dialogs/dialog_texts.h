#pragma once
// The English texts of the settings dialogs: captions, hints and messages.
// They stand in one place so that the language slots can take them over.

#include <QString>

namespace dlgtext {

// Messages of the size fields.
inline QString valueMustBeARealNumber()
{
    return QStringLiteral("Value must be a real number. Maybe you have used , instead of . or viceversa. Please fix it!");
}
inline QString valueMustBeGreaterOrEqual() { return QStringLiteral("Value must be greater or equal to zero"); }
inline QString valueMustBeGreaterThanZero() { return QStringLiteral("Value must be greater than zero"); }

// Shared captions.
inline QString technicalSettings() { return QStringLiteral("Technical settings"); }
inline QString cancelIt() { return QStringLiteral("Cancel it"); }
inline QString ok() { return QStringLiteral("OK"); }
inline QString cutThickness() { return QStringLiteral("Cut thickness"); }
inline QString minimalWasteSizeToInventory() { return QStringLiteral("Minimal waste size to Inventory"); }

// General technical settings.
inline QString general() { return QStringLiteral("General"); }
inline QString theFractionalValuesMustBeRounded() { return QStringLiteral("The fractional values must be rounded to:"); }
inline QString optimization() { return QStringLiteral("Optimization"); }
inline QString theWeakestOptimization() { return QStringLiteral("The weakest optimization"); }
inline QString shortRunningTime() { return QStringLiteral("Short running time"); }
inline QString strongOptimization() { return QStringLiteral("Strong optimization."); }
inline QString longerExecutionTime() { return QStringLiteral("Longer execution time"); }
inline QString stock() { return QStringLiteral("STOCK"); }
inline QString price() { return QStringLiteral("Price"); }
inline QString pricePerSheet() { return QStringLiteral("Price per sheet"); }
inline QString pricePerUnit() { return QStringLiteral("Price per unit"); }
inline QString trimAllTheEdgesAtThe() { return QStringLiteral("Trim all the edges at the beginning"); }
inline QString decreaseThePieceSizeWithThe() { return QStringLiteral("Decrease the piece size with the bands thickness."); }
inline QString addGrindingThicknessToPieceSize() { return QStringLiteral("Add grinding thickness to piece size"); }

// Linear technical settings.
inline QString linear() { return QStringLiteral("Linear"); }
inline QString theThicknessOfTheSawForLinear() { return QStringLiteral("The thickness of the saw for linear pieces."); }
inline QString allOffcutsWhichHaveTheSize()
{
    return QStringLiteral("All offcuts which have the size greater than this value will be added to Inventory");
}
inline QString maxPiecesPerBar() { return QStringLiteral("Max pieces per bar"); }
inline QString zeroMeansAnyNumberOfPieces() { return QStringLiteral("Zero means any number of pieces"); }
inline QString limitsForWaste() { return QStringLiteral("limits for waste"); }
inline QString greaterOrEqualTo() { return QStringLiteral("Greater or equal to"); }
inline QString orText() { return QStringLiteral("or"); }
inline QString smallerOrEqualTo() { return QStringLiteral("Smaller or equal to"); }

} // namespace dlgtext

namespace dlgtext {

// Rectangular technical settings.
inline QString rectangular() { return QStringLiteral("Rectangular"); }
inline QString optimizationType() { return QStringLiteral("Optimization Type"); }
inline QString theThicknessOfTheSawForGlass()
{
    return QStringLiteral("The thickness of the saw. For glass cutting it can be 0. For wood it should be greater than 0.");
}
inline QString theProgramTriesToAvoidWastes()
{
    return QStringLiteral("The program tries to avoid wastes which have both sizes less than this value");
}
inline QString maximalCutLength() { return QStringLiteral("Maximal cut length"); }
inline QString maximalLengthOfACut() { return QStringLiteral("Maximal length of a cut."); }
inline QString minimalWidthBreakage() { return QStringLiteral("Minimal Width Breakage"); }
inline QString bothSizesOfTheOffcutsMust() { return QStringLiteral("Both sizes of the offcuts must be greater than this value."); }
inline QString toleranceForEdgeBanding() { return QStringLiteral("Tolerance for edge banding"); }
inline QString thisValueWillBeAddedTo()
{
    return QStringLiteral("This value will be added to the edge banding material on each side");
}
inline QString typeOfWaste() { return QStringLiteral("Type of waste"); }
inline QString maximalArea() { return QStringLiteral("Maximal area"); }
inline QString atTheEdgeOfTheSheet() { return QStringLiteral("At the edge of the sheet"); }
inline QString fromEdgeToEdge() { return QStringLiteral("From edge to edge"); }
inline QString theDebitingArePerformedFromA()
{
    return QStringLiteral("The debiting are performed from a side to the other side of the material.");
}
inline QString followTheContourOfThePieces() { return QStringLiteral("Follow the contour of the pieces"); }
inline QString theCuttingMachineCanFollowThe() { return QStringLiteral("The cutting machine can follow the shape of the piece."); }
inline QString multipleStages() { return QStringLiteral("Multiple stages"); }
inline QString numberOfStages() { return QStringLiteral("Number of stages"); }
inline QString specifyInHowManyStagesWe() { return QStringLiteral("Specify in how many stages we make the cuts."); }
inline QString firstCuttingDirectionMultipleStages() { return QStringLiteral("First cutting direction - Multiple stages"); }
inline QString horizontal() { return QStringLiteral("Horizontal"); }
inline QString firstDirectionForCutIsHorizontal() { return QStringLiteral("First direction for cut is horizontal."); }
inline QString vertical() { return QStringLiteral("Vertical"); }
inline QString firstDirectionForCutIsVertical() { return QStringLiteral("First direction for cut is vertical."); }
inline QString piecesOfTheSameHeightIn() { return QStringLiteral("Pieces of the same height in the last stage."); }
inline QString specifyIfPiecesInTheLast() { return QStringLiteral("Specify if pieces in the last stage can be different or not"); }
inline QString toleranceForHeight() { return QStringLiteral("Tolerance for height"); }
inline QString specifyHowDifferentCanBeThe()
{
    return QStringLiteral("Specify how different can be the pieces in the last stage. Value 0 means no difference.,");
}
inline QString stripesOfOnePiece() { return QStringLiteral("Stripes of one piece."); }
inline QString defaultText() { return QStringLiteral("Default"); }
inline QString thisWillRestoreAllParametersTo()
{
    return QStringLiteral("This will restore all parameters to their default values. All your settings will be lost. Are you "
                          "sure you want to do this?");
}

} // namespace dlgtext

namespace dlgtext {

// The catalog editors.
inline QString name() { return QStringLiteral("Name"); }
inline QString colorPattern() { return QStringLiteral("Color/Pattern"); }
inline QString add() { return QStringLiteral("Add"); }
inline QString deleteText() { return QStringLiteral("Delete"); }
inline QString print() { return QStringLiteral("Print"); }
inline QString youWantToDeleteThePiece() { return QStringLiteral("You want to delete the piece?"); }
inline QString theDataAreEmpty() { return QStringLiteral("The data are empty!"); }
inline QString someTypesAreDuplicatedPleaseRemove()
{
    return QStringLiteral("Some types are duplicated! Please remove duplicates");
}
inline QString materialsTypes() { return QStringLiteral("Materials types"); }
inline QString choose() { return QStringLiteral("Choose"); }
inline QString color() { return QStringLiteral("Color"); }
inline QString pattern() { return QStringLiteral("Pattern"); }
inline QString cannotLoadThePicture() { return QStringLiteral("Cannot load the picture:"); }
inline QString cannotSaveTheFile() { return QStringLiteral("Cannot save the file:"); }
inline QString picturesFilter()
{
    return QStringLiteral("*.jpg;*.jpeg;*.bmp|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
                          "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
}

} // namespace dlgtext

namespace dlgtext {

// The edge-band types editor.
inline QString typesOfEdgeBand() { return QStringLiteral("Types of edge band."); }
inline QString thickness() { return QStringLiteral("Thickness"); }
inline QString invalidNumber() { return QStringLiteral("Invalid number"); }

} // namespace dlgtext
