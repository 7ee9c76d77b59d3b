#pragma once
// What a run read, kept as one digest: the demand and stock rows as the run
// reads them (the option boxes that decide what is read are part of that
// reading), every technical setting, and the extra components of the
// demand and of the library. Two digests are equal exactly when a run would
// read the same input, so plans made from one still belong to the other.

#include <QByteArray>

class parts_array_2d;
class stock_array_2d;
class parameters_as_number_2d;
class TSimpleExtraComponentsList;
class TExtraComponentsList;

struct RunInputs {
    const parts_array_2d* parts = nullptr;
    const stock_array_2d* stock = nullptr;
    const parameters_as_number_2d* parameters = nullptr;
    const TSimpleExtraComponentsList* demandComponents = nullptr;
    const TExtraComponentsList* library = nullptr;
};

// The digest of the inputs; the seed of the parameters is left out, since
// every run draws its own.
QByteArray RunInputsDigest(const RunInputs& inputs);
