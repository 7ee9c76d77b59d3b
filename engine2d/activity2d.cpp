// Pattern columns over sheet layouts: the column frees its layout before the
// pattern part goes.

#include "engine2d/activity2d.h"

TActivity2D::~TActivity2D()
{
    sheet.reset();
}
