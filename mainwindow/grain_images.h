#pragma once
// The three grain pictures a grain cell shows: 0 no grain, 1 grain along
// the length, 2 grain along the width.

#include <QList>
#include <QPixmap>

QList<QPixmap> makeGrainImages();
